#include "platform/settings/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/log/Log.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFormat = "moonstep-settings";
constexpr int kVersion = 1;

using Clock = std::chrono::steady_clock;

// A checkpoint's fsyncs make a write that runs at the same time wait for the disk (it grows
// the WAL), so the background thread waits for a pause in the writes: saves come in bursts.
// Writes that never pause still get a checkpoint after kCheckpointAtLatest.
constexpr std::chrono::milliseconds kCheckpointPoll{50};
constexpr std::chrono::milliseconds kCheckpointQuiet{100};
constexpr std::chrono::milliseconds kCheckpointAtLatest{1000};
// Another process holding the database (a second copy of the game, a test) is waited for
// this long before a statement gives up.
constexpr int kBusyTimeoutMs = 1000;
// The final checkpoint at close waits at most this long for other readers to finish.
constexpr int kCloseBusyTimeoutMs = 200;

// Files SQLite keeps beside a database; they travel with it when it is moved aside.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

int Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    out.reset(s);
    return rc;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

// Binds a view without copying; the view must outlive the step. An empty view binds the empty
// string, never NULL (a NULL key would be a distinct row for every write).
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Text from a file we do not trust, cut short for a log line.
std::string Quoted(std::string text) {
    constexpr size_t kMax = 40;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return "'" + text + "'";
}

sqlite3* OpenConnection(const std::string& path, int flags, std::string* error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        return db;
    }
    *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
}

enum class Verdict {
    Sound,     // a Moonstep store of this version
    Empty,     // nothing in it yet (a new or zero-length file): the schema is made in place
    Corrupt,   // damaged, not a database, or someone else's: moved aside
    Busy,      // another program holds it: left alone
    Unusable,  // could not be read (no room, read-only, I/O error): another way may work
};

struct Inspection {
    Verdict verdict;
    std::string what;
};

Inspection Failed(sqlite3* db, int rc) {
    std::string what = sqlite3_errmsg(db);
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return {Verdict::Corrupt, what};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {Verdict::Busy, what};
        default:
            return {Verdict::Unusable, what};
    }
}

// Reads only: a file that turns out not to be ours must keep its bytes.
Inspection Inspect(sqlite3* db) {
    Statement s;
    int rc = Prepare(db, "PRAGMA quick_check", s);
    if (rc != SQLITE_OK) return Failed(db, rc);
    rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) return Failed(db, rc);
    if (std::string verdict = ColumnText(s.get(), 0); verdict != "ok")
        return {Verdict::Corrupt, "integrity check: " + Quoted(verdict)};

    rc = Prepare(db, "SELECT count(*) FROM sqlite_schema", s);
    if (rc != SQLITE_OK) return Failed(db, rc);
    rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) return Failed(db, rc);
    if (sqlite3_column_int64(s.get(), 0) == 0) return {Verdict::Empty, {}};

    rc = Prepare(db, "SELECT value FROM meta WHERE key = 'format'", s);
    if ((rc & 0xff) == SQLITE_ERROR) return {Verdict::Corrupt, "a database without a meta table"};
    if (rc != SQLITE_OK) return Failed(db, rc);
    rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) return {Verdict::Corrupt, "no format in its meta table"};
    if (rc != SQLITE_ROW) return Failed(db, rc);
    if (std::string format = ColumnText(s.get(), 0); format != kFormat)
        return {Verdict::Corrupt, "format " + Quoted(format) + ", expected '" + kFormat + "'"};

    rc = Prepare(db, "SELECT value FROM meta WHERE key = 'version'", s);
    if (rc != SQLITE_OK) return Failed(db, rc);
    rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) return {Verdict::Corrupt, "no version in its meta table"};
    if (rc != SQLITE_ROW) return Failed(db, rc);
    if (sqlite3_column_type(s.get(), 0) != SQLITE_INTEGER || sqlite3_column_int64(s.get(), 0) != kVersion)
        return {Verdict::Corrupt, "version " + Quoted(ColumnText(s.get(), 0)) +
                                      ", this build reads version " + std::to_string(kVersion)};

    rc = Prepare(db, "SELECT key, type, ivalue, fvalue, svalue FROM settings LIMIT 0", s);
    if ((rc & 0xff) == SQLITE_ERROR)
        return {Verdict::Corrupt, std::string("no usable settings table (") + sqlite3_errmsg(db) + ")"};
    if (rc != SQLITE_OK) return Failed(db, rc);
    return {Verdict::Sound, {}};
}

// Frame connection settings. Returns an error text, empty on success; `wal` tells whether the
// file system allowed WAL mode (without it every commit writes the database itself).
std::string Configure(sqlite3* db, bool* wal) {
    Statement s;
    int rc = Prepare(db, "PRAGMA journal_mode=WAL", s);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) return std::string("cannot set the journal mode: ") + sqlite3_errmsg(db);
    *wal = ColumnText(s.get(), 0) == "wal";
    s.reset();
    // synchronous=NORMAL in WAL mode: a commit is in the OS before the call returns (so it
    // survives a killed process) without an fsync per write. Checkpoints are ours to run.
    if (Exec(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;") != SQLITE_OK)
        return std::string("cannot set the pragmas: ") + sqlite3_errmsg(db);
    return {};
}

// Tolerates tables that appeared meanwhile: two processes may create the same new file at once.
std::string CreateSchema(sqlite3* db) {
    static const std::string sql =
        std::string("BEGIN IMMEDIATE;") + "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value);" +
        "INSERT OR IGNORE INTO meta(key, value) VALUES('format', '" + kFormat + "'), ('version', " +
        std::to_string(kVersion) + ");" +
        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type INTEGER, " +
        "ivalue INTEGER, fvalue REAL, svalue TEXT);" + "COMMIT;";
    if (Exec(db, sql.c_str()) == SQLITE_OK) return {};
    std::string error = std::string("cannot create the tables: ") + sqlite3_errmsg(db);
    Exec(db, "ROLLBACK");
    return error;
}

// Returns 0 or an errno. Never replaces an existing `to`.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return err;
    // File systems without RENAME_NOREPLACE: a hard link fails rather than replace.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

bool NameTaken(const std::string& candidate) {
    std::error_code ec;
    if (fs::exists(candidate, ec) || ec) return true;
    for (const char* suffix : kCompanionSuffixes)
        if (fs::exists(candidate + suffix, ec) || ec) return true;
    return false;
}

// Moves `file` (with its companions) to "<file>.corrupt-<local time>[-n]".
bool MoveAside(const fs::path& file, std::string* aside, std::string* error) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string from = file.string();
    const std::string base = from + ".corrupt-" + stamp;
    for (int n = 0; n < 1000; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        if (NameTaken(candidate)) continue;
        if (int err = RenameNoReplace(from, candidate); err != 0) {
            if (err == EEXIST) continue;
            *error = std::strerror(err);
            return false;
        }
        for (const char* suffix : kCompanionSuffixes) {
            std::error_code ec;
            if (!fs::exists(from + suffix, ec)) continue;
            if (int err = RenameNoReplace(from + suffix, candidate + suffix); err != 0)
                Log::Warning("Settings: could not move " + from + suffix + " beside " + candidate + " (" +
                             std::strerror(err) + ")");
        }
        *aside = candidate;
        return true;
    }
    *error = "a thousand earlier copies are in the way";
    return false;
}

// The database as an immutable file: no locks, no -shm, no -wal. Only sound while the WAL
// holds nothing, since its frames would be ignored.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?immutable=1";
}

// True when the file is there, or when nobody can tell (an unreadable folder): then it must
// be treated as someone's save.
bool MayExist(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec && status.type() != fs::file_type::not_found) return true;
    return fs::exists(status);
}

bool WalHoldsFrames(const fs::path& file) {
    std::error_code ec;
    const fs::path wal = file.string() + "-wal";
    if (!MayExist(wal)) return false;
    const auto size = fs::file_size(wal, ec);
    return ec || size > 0;
}

// Steps a statement to its end and resets it; on failure `failure` gets SQLite's message.
bool Run(sqlite3* db, sqlite3_stmt* s, std::string& failure) {
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) failure = sqlite3_errmsg(db);
    sqlite3_reset(s);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

}  // namespace

struct SettingsStore::Attempt {
    enum Outcome { Opened, Corrupt, Busy, Failed };
    Outcome outcome = Failed;
    sqlite3* db = nullptr;
    bool writable = false;
    bool wal = false;
    std::string what;  // why it failed
};

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    // Past a file-size limit the kernel sends SIGXFSZ, which ends the process unless ignored;
    // ignored, the write fails with EFBIG and is handled like a full disk. Someone else's
    // handler is left in place.
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGXFSZ, SIG_IGN);
    std::unique_ptr<SettingsStore> store(new SettingsStore(file));
    store->OpenFile();
    return store;
}

std::filesystem::path SettingsStore::DefaultDirectory() {
    char* pref = SDL_GetPrefPath("Moonstep", "Moonstep");
    std::error_code ec;
    if (!pref) {
        Log::Error(std::string("Settings: the system has no preference folder for saves (") + SDL_GetError() +
                   "); saving in the current folder");
        fs::path here = fs::current_path(ec);
        return ec ? fs::path(".") : here;
    }
    fs::path dir(pref);
    SDL_free(pref);
    fs::create_directories(dir, ec);
    return dir;
}

SettingsStore::Attempt SettingsStore::Connect(Mode mode, Rows& rows) const {
    Attempt a;
    std::string name = file_.string();
    int flags = 0;
    switch (mode) {
        case Mode::Shared:
            flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case Mode::Exclusive:
            flags = SQLITE_OPEN_READWRITE;
            break;
        case Mode::ReadOnly:
            flags = SQLITE_OPEN_READONLY;
            break;
        case Mode::Immutable:
            flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = ImmutableUri(name);
            break;
    }
    sqlite3* db = OpenConnection(name, flags, &a.what);
    if (!db) return a;
    // Closing a connection normally checkpoints: a foreign file's WAL must not be written into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Exclusive locking set before the first read keeps the WAL index in this process's
    // memory: no -shm file is needed, at the price of shutting other processes out.
    if (mode == Mode::Exclusive) Exec(db, "PRAGMA locking_mode=EXCLUSIVE");
    auto fail = [&](Attempt::Outcome outcome, std::string what) {
        sqlite3_close(db);
        a.outcome = outcome;
        a.what = std::move(what);
        return a;
    };

    Inspection found = Inspect(db);
    rows.clear();
    switch (found.verdict) {
        case Verdict::Corrupt:
            return fail(Attempt::Corrupt, found.what);
        case Verdict::Busy:
            return fail(Attempt::Busy, found.what);
        case Verdict::Unusable:
            return fail(Attempt::Failed, found.what);
        case Verdict::Sound:
            if (!LoadRows(db, rows)) return fail(Attempt::Failed, sqlite3_errmsg(db));
            break;
        case Verdict::Empty:
            break;
    }
    a.writable = (flags & SQLITE_OPEN_READWRITE) && sqlite3_db_readonly(db, "main") == 0;
    if (a.writable) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        std::string error = Configure(db, &a.wal);
        if (error.empty() && found.verdict == Verdict::Empty) error = CreateSchema(db);
        if (!error.empty()) return fail(Attempt::Failed, error);
    }
    a.outcome = Attempt::Opened;
    a.db = db;
    return a;
}

bool SettingsStore::LoadRows(sqlite3* db, Rows& rows) {
    Statement s;
    if (Prepare(db, "SELECT key, type, ivalue, fvalue, svalue FROM settings", s) != SQLITE_OK) return false;
    rows.clear();
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        Value v;
        v.type = sqlite3_column_int(s.get(), 1);
        v.i = sqlite3_column_int64(s.get(), 2);
        // SQLite stores NaN as NULL.
        v.f = sqlite3_column_type(s.get(), 3) == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                             : sqlite3_column_double(s.get(), 3);
        v.s = ColumnText(s.get(), 4);
        rows.insert_or_assign(ColumnText(s.get(), 0), std::move(v));
    }
    return rc == SQLITE_DONE;
}

void SettingsStore::OpenFile() {
    const std::string path = file_.string();
    std::error_code ec;
    // A failure here shows up, with a better message, when the file is opened.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    const bool existed = MayExist(file_);

    std::string failure;  // why the usual way failed
    Rows rows;
    for (Mode mode : {Mode::Shared, Mode::Exclusive, Mode::ReadOnly, Mode::Immutable}) {
        if (mode != Mode::Shared && !existed) break;
        if (mode == Mode::Immutable && WalHoldsFrames(file_)) break;
        Attempt a = Connect(mode, rows);
        if (a.outcome == Attempt::Opened) {
            if (mode != Mode::Shared)
                Log::Warning("Settings: cannot open " + path + " as usual (" + failure + "); " +
                             (a.writable ? "opened it for this process alone"
                                         : "reading it as it is, and changes wait in memory until it can be "
                                           "written"));
            Adopt(a, std::move(rows));
            return;
        }
        if (a.outcome == Attempt::Corrupt) {
            std::string aside, error;
            if (!MoveAside(file_, &aside, &error)) {
                Log::Error("Settings: " + path + " is not a usable save (" + a.what +
                           ") and could not be moved aside (" + error +
                           "); keeping progress in memory for this run");
                leaveFileAlone_ = true;
                break;
            }
            Log::Error("Settings: " + path + " is not a usable save (" + a.what + "); kept it as " + aside +
                       " and started a fresh store");
            Attempt fresh = Connect(Mode::Shared, rows);
            if (fresh.outcome == Attempt::Opened) {
                Adopt(fresh, std::move(rows));
                return;
            }
            if (fresh.db) sqlite3_close(fresh.db);
            Log::Error("Settings: cannot create " + path + " (" + fresh.what +
                       "); keeping progress in memory");
            ++writeProblems_;
            writeFailing_ = true;
            nextRetry_ = Clock::now() + retryInterval_;
            return;
        }
        if (failure.empty()) failure = a.what;
        // Another program's lock is not a storage fault: its file is left alone.
        if (a.outcome == Attempt::Busy) {
            failure = a.what;
            break;
        }
    }
    if (existed) {
        leaveFileAlone_ = true;
        if (failure.empty()) failure = "its write-ahead log cannot be read";
        Log::Error("Settings: cannot read " + path + " (" + failure +
                   "); keeping progress in memory for this run");
    } else {
        Log::Error("Settings: cannot create " + path + " (" + failure +
                   "); keeping progress in memory and trying again every " +
                   std::to_string(retryInterval_.count() / 1000) + " s");
        writeFailing_ = true;
        nextRetry_ = Clock::now() + retryInterval_;
    }
    ++writeProblems_;
}

void SettingsStore::Adopt(Attempt& attempt, Rows rows) {
    db_ = attempt.db;
    attempt.db = nullptr;
    writable_ = attempt.writable;
    ApplyPendingTo(rows);
    values_ = std::move(rows);
    seenVersion_ = -1;
    if (sqlite3_prepare_v3(db_, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &dataVersion_,
                           nullptr) == SQLITE_OK) {
        if (sqlite3_step(dataVersion_) == SQLITE_ROW) seenVersion_ = sqlite3_column_int64(dataVersion_, 0);
        sqlite3_reset(dataVersion_);
    }
    if (!writable_) return;
    if (!PrepareWrites()) {
        Log::Error("Settings: cannot prepare writes to " + file_.string() + " (" + sqlite3_errmsg(db_) +
                   "); changes wait in memory");
        writable_ = false;
        return;
    }
    bool exclusive = false;
    {
        Statement s;
        if (Prepare(db_, "PRAGMA locking_mode", s) == SQLITE_OK && sqlite3_step(s.get()) == SQLITE_ROW)
            exclusive = ColumnText(s.get(), 0) == "exclusive";
    }
    if (attempt.wal && !exclusive) {
        StartCheckpointer();
    } else if (attempt.wal) {
        // No second connection can get in: checkpoints run on the calling thread.
        Exec(db_, "PRAGMA wal_autocheckpoint=1000");
    } else {
        Log::Warning("Settings: the file system of " + file_.string() +
                     " does not allow WAL mode; every write goes to the file");
    }
}

bool SettingsStore::PrepareWrites() {
    struct {
        sqlite3_stmt** out;
        const char* sql;
    } const statements[] = {
        {&upsert_,
         "INSERT INTO settings(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
         "fvalue = excluded.fvalue, svalue = excluded.svalue"},
        {&delete_, "DELETE FROM settings WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM settings"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
    };
    for (const auto& s : statements)
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.out, nullptr) != SQLITE_OK)
            return false;
    return true;
}

void SettingsStore::StartCheckpointer() {
    std::string error;
    sqlite3* db = OpenConnection(file_.string(), SQLITE_OPEN_READWRITE, &error);
    if (db) {
        sqlite3_busy_timeout(db, kCloseBusyTimeoutMs);
        // The read makes the connection open the WAL; a checkpoint asked of a connection that
        // has not seen it yet does nothing.
        Exec(db,
             "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; SELECT count(*) FROM sqlite_schema;");
        checkpointDb_ = db;
        // A WAL left by a run that was killed is copied back at the first pause.
        dirty_.store(true, std::memory_order_relaxed);
        stopping_ = false;
        try {
            checkpointer_ = std::thread([this] { CheckpointLoop(); });
            return;
        } catch (const std::system_error& e) {
            error = e.what();
        }
    }
    // Without the thread the WAL would grow for the whole run: let SQLite checkpoint on the
    // frame thread instead, and accept its stalls.
    Log::Warning("Settings: no background checkpoints for " + file_.string() + " (" + error +
                 "); checkpointing on the calling thread");
    Exec(db_, "PRAGMA wal_autocheckpoint=1000");
}
void SettingsStore::CheckpointLoop() {
    bool reported = false;
    bool pending = false;  // frames in the WAL not yet copied back
    Clock::time_point pendingSince;
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
        checkpointWake_.wait_for(lock, kCheckpointPoll, [this] { return stopping_; });
        if (stopping_) break;
        const Clock::time_point now = Clock::now();
        if (dirty_.exchange(false, std::memory_order_relaxed) && !pending) {
            pending = true;
            pendingSince = now;
        }
        if (!pending) continue;
        const Clock::time_point lastWrite{Clock::duration(lastWrite_.load(std::memory_order_relaxed))};
        if (now - lastWrite < kCheckpointQuiet && now - pendingSince < kCheckpointAtLatest) continue;

        lock.unlock();
        int logFrames = 0;
        int copied = 0;
        int rc =
            sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
        // Writes made meanwhile raised dirty_ again; frames a reader still needed are retried.
        pending = rc != SQLITE_OK || copied < logFrames;
        pendingSince = Clock::now();
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && !reported) {
            reported = true;
            Log::Warning("Settings: background checkpoint of " + file_.string() + " failed (" +
                         sqlite3_errmsg(checkpointDb_) + "); will keep trying");
        }
        lock.lock();
    }
}

void SettingsStore::StopCheckpointer() {
    if (checkpointer_.joinable()) {
        {
            std::lock_guard lock(checkpointMutex_);
            stopping_ = true;
        }
        checkpointWake_.notify_one();
        checkpointer_.join();
    }
    if (checkpointDb_) {
        // Leaves the database file complete on its own and the WAL empty.
        sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_close(checkpointDb_);
        checkpointDb_ = nullptr;
    }
}

SettingsStore::~SettingsStore() {
    if (!leaveFileAlone_ && PendingChanges() > 0) {
        std::string failure;
        if (WritePending(failure)) {
            if (writeFailing_)
                Log::Info("Settings: " + file_.string() + " can be written again; saved what waited");
        } else {
            Log::Error("Settings: " + std::to_string(PendingChanges()) +
                       " changes of this run could not be saved to " + file_.string() + " (" + failure + ")");
        }
    }
    StopCheckpointer();
    CloseDatabase();
}

void SettingsStore::CloseDatabase() {
    for (sqlite3_stmt** s : {&dataVersion_, &upsert_, &delete_, &deleteAll_, &begin_, &commit_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    writable_ = false;
}

void SettingsStore::Refresh() const {
    if (!dataVersion_) return;
    const int rc = sqlite3_step(dataVersion_);
    const int64_t version = rc == SQLITE_ROW ? sqlite3_column_int64(dataVersion_, 0) : seenVersion_;
    sqlite3_reset(dataVersion_);
    if (version == seenVersion_) return;
    // What cannot be read keeps the values known so far.
    Rows rows;
    if (!LoadRows(db_, rows)) return;
    seenVersion_ = version;
    ApplyPendingTo(rows);
    values_ = std::move(rows);
}

void SettingsStore::ApplyPendingTo(Rows& values) const {
    if (pendingClear_) values.clear();
    for (const auto& [key, change] : pending_) {
        if (change.erase)
            values.erase(key);
        else
            values.insert_or_assign(key, change.value);
    }
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key, ValueType type) const {
    Refresh();
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type != static_cast<int>(type)) return nullptr;
    return &it->second;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key, ValueType::Int);
    if (!v) return def;
    // Only ints are written; a value edited out of range by hand is pinned, not wrapped.
    if (v->i < INT_MIN) return INT_MIN;
    if (v->i > INT_MAX) return INT_MAX;
    return static_cast<int>(v->i);
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key, ValueType::Float);
    return v ? static_cast<float>(v->f) : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    const Value* v = Find(key, ValueType::String);
    return v ? v->s : std::string(def);
}

bool SettingsStore::HasKey(std::string_view key) const {
    Refresh();
    return values_.find(key) != values_.end();
}

void SettingsStore::Put(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), Change{false, std::move(value)});
    Save("write", key);
}

void SettingsStore::SetInt(std::string_view key, int v) {
    Put(key, Value{static_cast<int>(ValueType::Int), v, 0, {}});
}

void SettingsStore::SetFloat(std::string_view key, float v) {
    Put(key, Value{static_cast<int>(ValueType::Float), 0, static_cast<double>(v), {}});
}

void SettingsStore::SetString(std::string_view key, std::string_view v) {
    Put(key, Value{static_cast<int>(ValueType::String), 0, 0, std::string(v)});
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    pending_.insert_or_assign(std::string(key), Change{true, {}});
    Save("delete", key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    pendingClear_ = true;
    Save("delete", "every key");
}

void SettingsStore::RetryPendingWrites() {
    if (PendingChanges() == 0) return;
    Save("write",
         pending_.empty() ? std::string_view("every key") : std::string_view(pending_.begin()->first));
}

void SettingsStore::Save(std::string_view what, std::string_view key) {
    if (leaveFileAlone_) return;  // said once at open
    if (writeFailing_ && Clock::now() < nextRetry_) return;
    std::string failure;
    if (WritePending(failure)) {
        if (writeFailing_)
            Log::Info("Settings: " + file_.string() + " can be written again; saved what waited");
        writeFailing_ = false;
        return;
    }
    nextRetry_ = Clock::now() + retryInterval_;
    if (writeFailing_) return;
    writeFailing_ = true;
    ++writeProblems_;
    // A full disk fails every write of every frame: said once per run of failures.
    Log::Error("Settings: cannot " + std::string(what) + " '" + std::string(key) + "' in " + file_.string() +
               " (" + failure + "); playing on with the values in memory and trying again every " +
               std::to_string(retryInterval_.count() / 1000) + " s");
}

bool SettingsStore::EnsureWritable(std::string& failure) {
    if (db_ && writable_) return true;
    Rows rows;
    for (Mode mode : {Mode::Shared, Mode::Exclusive}) {
        if (mode == Mode::Exclusive && !MayExist(file_)) break;
        Attempt a = Connect(mode, rows);
        if (a.outcome == Attempt::Opened && a.writable) {
            StopCheckpointer();
            CloseDatabase();
            Adopt(a, std::move(rows));
            if (writable_) return true;
            failure = "cannot prepare the writes";
            return false;
        }
        if (a.db) sqlite3_close(a.db);
        if (failure.empty()) failure = a.outcome == Attempt::Opened ? "the file is read-only" : a.what;
        // Damage found in the middle of a run is left for the next start to deal with.
        if (a.outcome == Attempt::Corrupt || a.outcome == Attempt::Busy) break;
    }
    return false;
}

bool SettingsStore::WritePending(std::string& failure) {
    if (PendingChanges() == 0) return true;
    if (!EnsureWritable(failure)) return false;
    // The usual single change commits on its own; several go in one transaction.
    const bool single = !pendingClear_ && pending_.size() == 1;
    if (!single && !Run(db_, begin_, failure)) return false;
    bool ok = !pendingClear_ || Run(db_, deleteAll_, failure);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        const Change& change = it->second;
        if (change.erase) {
            BindText(delete_, 1, key);
            ok = Run(db_, delete_, failure);
            continue;
        }
        const Value& v = change.value;
        BindText(upsert_, 1, key);
        sqlite3_bind_int(upsert_, 2, v.type);
        if (v.type == static_cast<int>(ValueType::Int))
            sqlite3_bind_int64(upsert_, 3, v.i);
        else
            sqlite3_bind_null(upsert_, 3);
        if (v.type == static_cast<int>(ValueType::Float))
            sqlite3_bind_double(upsert_, 4, v.f);
        else
            sqlite3_bind_null(upsert_, 4);
        if (v.type == static_cast<int>(ValueType::String))
            BindText(upsert_, 5, v.s);
        else
            sqlite3_bind_null(upsert_, 5);
        ok = Run(db_, upsert_, failure);
    }
    if (ok && !single) ok = Run(db_, commit_, failure);
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return false;
    }
    pending_.clear();
    pendingClear_ = false;
    lastWrite_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    dirty_.store(true, std::memory_order_relaxed);
    return true;
}

}  // namespace ms

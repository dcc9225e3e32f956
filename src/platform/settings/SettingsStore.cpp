#include "platform/settings/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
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
    Unusable,  // could not be read (locked, I/O error): left alone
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

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<SettingsStore> store(new SettingsStore(file));
    if (!store->OpenFile()) store->OpenInMemory();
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

bool SettingsStore::OpenFile() {
    const std::string path = file_.string();
    std::error_code ec;
    // A failure here shows up, with a better message, when the file is opened.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);

    std::string error;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* db = OpenConnection(path, flags, &error);
    if (!db) {
        Log::Error("Settings: cannot open " + path + " (" + error +
                   "); keeping progress in memory for this run");
        return false;
    }
    // Closing a connection normally checkpoints: a foreign file's WAL must not be written into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Inspection found = Inspect(db);

    if (found.verdict == Verdict::Corrupt) {
        sqlite3_close(db);
        std::string aside;
        if (!MoveAside(file_, &aside, &error)) {
            Log::Error("Settings: " + path + " is not a usable save (" + found.what +
                       ") and could not be moved aside (" + error +
                       "); keeping progress in memory for this run");
            return false;
        }
        Log::Error("Settings: " + path + " is not a usable save (" + found.what + "); kept it as " + aside +
                   " and started a fresh store");
        db = OpenConnection(path, flags, &error);
        if (!db) {
            Log::Error("Settings: cannot create " + path + " (" + error +
                       "); keeping progress in memory for this run");
            return false;
        }
        found = {Verdict::Empty, {}};
    } else if (found.verdict == Verdict::Unusable) {
        sqlite3_close(db);
        Log::Error("Settings: cannot read " + path + " (" + found.what +
                   "); keeping progress in memory for this run");
        return false;
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    bool wal = false;
    error = Configure(db, &wal);
    if (error.empty() && found.verdict == Verdict::Empty) error = CreateSchema(db);
    db_ = db;
    if (error.empty() && !PrepareStatements()) error = sqlite3_errmsg(db_);
    if (!error.empty()) {
        Log::Error("Settings: cannot use " + path + " (" + error +
                   "); keeping progress in memory for this run");
        CloseDatabase();
        return false;
    }
    if (wal)
        StartCheckpointer();
    else
        Log::Warning("Settings: the file system of " + path +
                     " does not allow WAL mode; every write goes to the file");
    return true;
}

bool SettingsStore::OpenInMemory() {
    inMemory_ = true;
    std::string error;
    db_ = OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &error);
    if (db_) error = CreateSchema(db_);
    if (error.empty() && !PrepareStatements()) error = sqlite3_errmsg(db_);
    if (error.empty()) return true;
    Log::Error("Settings: cannot keep progress even in memory (" + error + "); nothing will be kept");
    CloseDatabase();
    return false;
}

bool SettingsStore::PrepareStatements() {
    struct {
        sqlite3_stmt** out;
        const char* sql;
    } const statements[] = {
        {&select_, "SELECT type, ivalue, fvalue, svalue FROM settings WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO settings(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
         "fvalue = excluded.fvalue, svalue = excluded.svalue"},
        {&delete_, "DELETE FROM settings WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM settings"},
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
    StopCheckpointer();
    CloseDatabase();
}

void SettingsStore::CloseDatabase() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SettingsStore::Lookup(std::string_view key, ValueType type) const {
    if (!select_) return false;
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        readFailing_ = false;
    } else {
        // Readers run every frame: say it once per run of failures.
        if (!readFailing_)
            Log::Error("Settings: cannot read '" + std::string(key) + "' from " + file_.string() + " (" +
                       sqlite3_errmsg(db_) + "); further failures are not logged until a read succeeds");
        readFailing_ = true;
    }
    if (rc == SQLITE_ROW && sqlite3_column_int(select_, 0) == static_cast<int>(type)) return true;
    sqlite3_reset(select_);
    return false;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    if (!Lookup(key, ValueType::Int)) return def;
    sqlite3_int64 v = sqlite3_column_int64(select_, 1);
    sqlite3_reset(select_);
    // Only ints are written; a value edited out of range by hand is pinned, not wrapped.
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    if (!Lookup(key, ValueType::Float)) return def;
    // SQLite stores NaN as NULL.
    float v = sqlite3_column_type(select_, 2) == SQLITE_NULL
                  ? std::numeric_limits<float>::quiet_NaN()
                  : static_cast<float>(sqlite3_column_double(select_, 2));
    sqlite3_reset(select_);
    return v;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    if (!Lookup(key, ValueType::String)) return std::string(def);
    std::string v = ColumnText(select_, 3);
    sqlite3_reset(select_);
    return v;
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!select_) return false;
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    sqlite3_reset(select_);
    return rc == SQLITE_ROW;
}

void SettingsStore::SetInt(std::string_view key, int v) {
    if (!upsert_) return;
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(ValueType::Int));
    sqlite3_bind_int(upsert_, 3, v);
    sqlite3_bind_null(upsert_, 4);
    sqlite3_bind_null(upsert_, 5);
    Commit(upsert_, "write", key);
}

void SettingsStore::SetFloat(std::string_view key, float v) {
    if (!upsert_) return;
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(ValueType::Float));
    sqlite3_bind_null(upsert_, 3);
    sqlite3_bind_double(upsert_, 4, static_cast<double>(v));
    sqlite3_bind_null(upsert_, 5);
    Commit(upsert_, "write", key);
}

void SettingsStore::SetString(std::string_view key, std::string_view v) {
    if (!upsert_) return;
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(ValueType::String));
    sqlite3_bind_null(upsert_, 3);
    sqlite3_bind_null(upsert_, 4);
    BindText(upsert_, 5, v);
    Commit(upsert_, "write", key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (!delete_) return;
    BindText(delete_, 1, key);
    Commit(delete_, "delete", key);
}

void SettingsStore::DeleteAll() {
    if (!deleteAll_) return;
    Commit(deleteAll_, "delete", "every key");
}

void SettingsStore::Commit(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt);
        writeFailing_ = false;
        lastWrite_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
        dirty_.store(true, std::memory_order_relaxed);
        return;
    }
    std::string error = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    // A full disk fails every write of every frame: say it once per run of failures.
    if (!writeFailing_)
        Log::Error("Settings: cannot " + std::string(what) + " '" + std::string(key) + "' in " +
                   file_.string() + " (" + error +
                   "); further failures are not logged until a write succeeds");
    writeFailing_ = true;
}

}  // namespace ms

#pragma once
// The one store of saved progress: 32-bit ints, 32-bit floats and strings under string keys,
// kept in a single SQLite database file.
//
// Contracts the game relies on:
// - Every value is held in memory once the file is read; reads are answered from there, so
//   a store that can no longer touch its file goes on answering with everything it had.
//   Before answering, a read asks SQLite whether another connection (another process, a
//   test) committed since, and reloads if so: every reader still sees every write.
// - Every Set is written through at once, as one committed transaction in WAL mode with
//   synchronous=NORMAL: once it has returned, the value survives the process being killed
//   (not a power cut) - unless the write failed.
// - A write that fails (disk full, read-only file or folder, a file-size limit) keeps the
//   value in memory as a waiting change. The failure is said once in the log (an error line)
//   and counted in writeProblems() for the player's notice; the next write at least
//   kRetryInterval later, or RetryPendingWrites() once due, writes every waiting change in
//   one transaction. Closing makes a last attempt and names what could not be saved.
// - A key holds one type at a time. Reading it as another type gives the reader's default;
//   writing it with another type replaces it.
// - Floats come back bit for bit (NaN and infinities included), except that -0 reads as 0.
// - Checkpoints (copying the WAL back into the database) never run on the calling thread
//   while the store is open: a background thread with its own connection runs them once the
//   writes pause for 100 ms (at the latest a second after a write), so a write costs one
//   upsert and no ~10 ms checkpoint stall. Closing runs a final one and empties the WAL.
// - Open never fails and never mistakes a storage fault for damage. When the file cannot be
//   opened as usual (no room for SQLite's -shm or -wal files, a read-only file or folder,
//   a file-size limit), it is opened without shared memory, then read-only, then as an
//   immutable file, so an intact save is read whatever the free space. Only a file SQLite
//   itself calls damaged, or that is not a Moonstep store, is moved aside (never deleted,
//   never overwritten) and replaced by a fresh store. A file that exists but cannot be read
//   at all (locked by another program, an I/O error) is left alone for the whole run and
//   the store keeps its values in memory; so it does where no file can be made yet, but
//   there it tries again to create the file.
// - The process ignores SIGXFSZ from the first Open on: a write past the file-size limit
//   then fails with EFBIG, which the store handles as any failed write, instead of the
//   signal ending the game.
//
// One thread uses a store (the frame thread). Do not keep a store open across fork().
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace ms {

class SettingsStore {
  public:
    // Name of the store inside the save folder.
    static constexpr char kFileName[] = "progress.db";

    // Opens (or creates) the store at `file`, creating missing parent folders.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);

    // The user's preference folder for the game (created if missing). Falls back to the
    // current folder, with an error line, if the system has none.
    static std::filesystem::path DefaultDirectory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // How long a failed write waits before the next attempt.
    static constexpr std::chrono::milliseconds kRetryInterval{5000};

    // Writes the waiting changes if a retry is due; costs nothing when none are waiting.
    // The game calls it every frame so progress is saved soon after room is made.
    void RetryPendingWrites();

    // The file given to Open.
    const std::filesystem::path& File() const { return file_; }
    // True while no file backs the store: values last only as long as this object, unless a
    // later retry manages to create a file that did not exist.
    bool IsInMemory() const { return db_ == nullptr; }
    // Changes made in this run that are not yet in the file.
    size_t PendingChanges() const { return pending_.size() + (pendingClear_ ? 1 : 0); }
    // How many times saving started to fail (at open, or a write after a success): the
    // player is told each time this grows.
    int writeProblems() const { return writeProblems_; }

    // For tests: the wait between attempts (kRetryInterval by default).
    void SetRetryInterval(std::chrono::milliseconds interval) { retryInterval_ = interval; }

  private:
    enum class ValueType : int { Int = 1, Float = 2, String = 3 };
    // One row: `type` is whatever the file holds (a row edited by hand may have another).
    struct Value {
        int type = 0;
        int64_t i = 0;
        double f = 0;  // NaN stands for SQL NULL
        std::string s;
    };
    // A waiting change: a value to write, or (erase) a key to delete.
    struct Change {
        bool erase = false;
        Value value;
    };
    enum class Mode { Shared, Exclusive, ReadOnly, Immutable };

    explicit SettingsStore(std::filesystem::path file);

    using Rows = std::map<std::string, Value, std::less<>>;
    struct Attempt;

    void OpenFile();
    // Opens the file in `mode`, checks it and reads its rows into `rows`.
    Attempt Connect(Mode mode, Rows& rows) const;
    // Takes over a connection made by Connect and the rows it read.
    void Adopt(Attempt& attempt, Rows rows);
    // Makes db_ a connection that can write, reopening the file if needed.
    bool EnsureWritable(std::string& failure);
    bool PrepareWrites();
    void CloseDatabase();
    // Reads every row again if another connection committed since the last look.
    void Refresh() const;
    void ApplyPendingTo(Rows& values) const;
    const Value* Find(std::string_view key, ValueType type) const;
    void Put(std::string_view key, Value value);
    static bool LoadRows(sqlite3* db, Rows& rows);
    // Writes the waiting changes now or, while failing, once the retry is due.
    void Save(std::string_view what, std::string_view key);
    bool WritePending(std::string& failure);
    void StartCheckpointer();
    void StopCheckpointer();
    void CheckpointLoop();

    std::filesystem::path file_;
    // The file exists but could not be read: it is never written in this run.
    bool leaveFileAlone_ = false;

    mutable Rows values_;
    std::map<std::string, Change, std::less<>> pending_;
    bool pendingClear_ = false;  // every row goes before pending_ is applied

    sqlite3* db_ = nullptr;
    bool writable_ = false;
    mutable sqlite3_stmt* dataVersion_ = nullptr;
    mutable int64_t seenVersion_ = -1;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;

    bool writeFailing_ = false;
    int writeProblems_ = 0;
    std::chrono::milliseconds retryInterval_ = kRetryInterval;
    std::chrono::steady_clock::time_point nextRetry_{};

    // Checkpoints: the thread owns checkpointDb_ until it is joined.
    sqlite3* checkpointDb_ = nullptr;
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::atomic<bool> dirty_{false};
    std::atomic<int64_t> lastWrite_{0};  // steady_clock ticks of the last committed write
};

}  // namespace ms

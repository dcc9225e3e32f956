#pragma once
// The one store of saved progress: 32-bit ints, 32-bit floats and strings under string keys,
// kept in a single SQLite database file.
//
// Contracts the game relies on:
// - Every Get reads the database; nothing is cached above SQLite, so a value written by any
//   caller (or another process) is seen by the very next read.
// - Every Set is one committed transaction in WAL mode with synchronous=NORMAL: once it has
//   returned, the value survives the process being killed (not a power cut).
// - A key holds one type at a time. Reading it as another type gives the reader's default;
//   writing it with another type replaces it.
// - Floats come back bit for bit (NaN and infinities included), except that -0 reads as 0.
// - Checkpoints (copying the WAL back into the database) never run on the calling thread
//   while the store is open: a background thread with its own connection runs them once the
//   writes pause for 100 ms (at the latest a second after a write), so a write costs one
//   upsert and no ~10 ms checkpoint stall. Closing runs a final one and empties the WAL.
// - Open never fails. A file that is not a sound Moonstep store is moved aside (never deleted,
//   never overwritten) and a fresh store is made in its place; if no file can be used at all,
//   the store keeps its values in memory for this run and says so in the log.
//
// One thread uses a store (the frame thread). Do not keep a store open across fork().
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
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

    // The file given to Open.
    const std::filesystem::path& File() const { return file_; }
    // True when no file could be used and values last only as long as this object.
    bool IsInMemory() const { return inMemory_; }

  private:
    enum class ValueType : int { Int = 1, Float = 2, String = 3 };

    explicit SettingsStore(std::filesystem::path file);

    bool OpenFile();
    bool OpenInMemory();
    bool PrepareStatements();
    void CloseDatabase();
    void StartCheckpointer();
    void StopCheckpointer();
    void CheckpointLoop();

    // Binds `key` and steps the lookup; on true the row is current until the statement is reset.
    bool Lookup(std::string_view key, ValueType type) const;
    // Steps a bound write statement, then resets it; reports a failure once per run of failures.
    void Commit(sqlite3_stmt* stmt, std::string_view what, std::string_view key);

    std::filesystem::path file_;
    bool inMemory_ = false;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool writeFailing_ = false;
    mutable bool readFailing_ = false;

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

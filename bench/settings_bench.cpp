// Cost of the settings store on the frame thread: one write, one read, and the worst writes
// of a long run (where a checkpoint on the frame thread would show as a stall). The raw
// SQLite run with its automatic checkpoint is the comparison taken in the same process.
//
// Run: settings_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// The database lives in the system temp folder; put TMPDIR on the disk the saves use.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A save of realistic size: the keys a few worlds of progress leave behind.
constexpr int kKeys = 200;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "moonstep-settings-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

std::string Key(int i) {
    return "AteScroll" + std::to_string(i);
}

std::unique_ptr<ms::SettingsStore> FilledStore(const TempFolder& folder) {
    auto store = ms::SettingsStore::Open(folder.Path() / ms::SettingsStore::kFileName);
    for (int i = 0; i < kKeys; ++i) store->SetInt(Key(i), i);
    return store;
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(Key(i));
    return keys;
}

// Distribution of single write times in microseconds, as counters.
void Report(benchmark::State& state, std::vector<double> us) {
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[static_cast<size_t>(q * (us.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = us.back();
    state.counters["over_100us"] =
        static_cast<double>(us.end() - std::upper_bound(us.begin(), us.end(), 100.0));
}

void BM_SetInt(benchmark::State& state) {
    TempFolder folder;
    auto store = FilledStore(folder);
    int v = 0;
    for (auto _ : state) store->SetInt("Coins", ++v);
}
BENCHMARK(BM_SetInt)->UseRealTime();

void BM_SetIntAcrossKeys(benchmark::State& state) {
    TempFolder folder;
    auto store = FilledStore(folder);
    const std::vector<std::string> keys = Keys();
    int v = 0;
    for (auto _ : state) {
        store->SetInt(keys[v % kKeys], v);
        ++v;
    }
}
BENCHMARK(BM_SetIntAcrossKeys)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
    TempFolder folder;
    auto store = FilledStore(folder);
    const std::string key = Key(kKeys / 2);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_GetInt)->UseRealTime();

void BM_GetIntMissing(benchmark::State& state) {
    TempFolder folder;
    auto store = FilledStore(folder);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("neverWritten", 3));
}
BENCHMARK(BM_GetIntMissing)->UseRealTime();

// Times every write of a long paced run.
template <class Write>
void TimeEachWrite(benchmark::State& state, Write write) {
    constexpr int kWrites = 20000;
    // A pause between writes lets the background checkpoints interleave as they would in play.
    constexpr auto kPause = std::chrono::microseconds(50);
    std::vector<double> us;
    us.reserve(kWrites);
    for (auto _ : state) {
        us.clear();
        for (int i = 0; i < kWrites; ++i) {
            const auto start = Clock::now();
            write(i);
            const auto end = Clock::now();
            us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            while (Clock::now() - end < kPause) {
            }
        }
    }
    Report(state, us);
}

void BM_SetIntEachWrite(benchmark::State& state) {
    TempFolder folder;
    auto store = FilledStore(folder);
    const std::vector<std::string> keys = Keys();
    TimeEachWrite(state, [&](int i) { store->SetInt(keys[i % kKeys], i); });
}
BENCHMARK(BM_SetIntEachWrite)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Writes as play makes them, in real time at 60 Hz, four times over: a coin trail (a write on
// every third frame for half a second), a burst of ten (a purchase, a level's end), then half a
// second without writes.
template <class Write>
void PlayPattern(benchmark::State& state, Write write) {
    const auto frame = std::chrono::microseconds(16667);
    std::vector<double> us;
    for (auto _ : state) {
        us.clear();
        auto next = Clock::now();
        int v = 0;
        for (int f = 0; f < 4 * 60; ++f) {
            const int inCycle = f % 60;
            const int writes = inCycle < 30 ? (inCycle % 3 == 0 ? 1 : 0) : inCycle == 30 ? 10 : 0;
            for (int w = 0; w < writes; ++w) {
                const auto start = Clock::now();
                write(v++);
                us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
            next += frame;
            std::this_thread::sleep_until(next);
        }
    }
    Report(state, us);
}

void BM_SetIntPlayPattern(benchmark::State& state) {
    TempFolder folder;
    auto store = FilledStore(folder);
    const std::vector<std::string> keys = Keys();
    PlayPattern(state, [&](int i) { store->SetInt(keys[i % kKeys], i); });
}
BENCHMARK(BM_SetIntPlayPattern)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same upsert on a plain connection that leaves checkpoints to SQLite (every ~1000 pages).
class RawUpsert {
  public:
    explicit RawUpsert(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, fvalue REAL, "
                     "svalue TEXT);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO settings(key, type, ivalue) VALUES(?1, 1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue",
                           -1, &upsert_, nullptr);
        for (int i = 0; i < kKeys; ++i) Write(keys_[i], i);
    }
    ~RawUpsert() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    void Write(int i) { Write(keys_[i % kKeys], i); }

  private:
    void Write(const std::string& key, int v) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, v);
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
    }
    std::vector<std::string> keys_ = Keys();
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void BM_RawUpsertAutoCheckpointEachWrite(benchmark::State& state) {
    TempFolder folder;
    RawUpsert raw(folder.Path() / "raw.db");
    TimeEachWrite(state, [&](int i) { raw.Write(i); });
}
BENCHMARK(BM_RawUpsertAutoCheckpointEachWrite)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawUpsertAutoCheckpointPlayPattern(benchmark::State& state) {
    TempFolder folder;
    RawUpsert raw(folder.Path() / "raw.db");
    PlayPattern(state, [&](int i) { raw.Write(i); });
}
BENCHMARK(BM_RawUpsertAutoCheckpointPlayPattern)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

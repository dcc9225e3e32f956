/*
 * Tests the settings store against real files: typed reads and writes, persistence across
 * reopening and processes, and what happens when the file is damaged, locked, unreachable or on a
 * full disk. The fixture gives each test its own temporary folder and a log capture, because what
 * the store reports matters as much as what it returns. Typically a test opens a store, writes,
 * closes it by reset or by leaving a block, then reopens the file to see what was really saved.
 * Helpers build bad files, run child processes and fill disks to provoke the failures.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "support/SmallDisk.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file. Tests that need
// real content therefore assert that the result is not empty.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Builds a database with plain SQLite, as another program would.
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT leaves only this function, not the test that called it; the caller has to notice the
    // failure by itself.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // Freeing null does nothing, so the success path needs no check.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Runs `body` in a child process and returns its pid; the child exits with body's result.
// No store may be open in this process at the fork: SQLite connections do not survive it.
pid_t Spawn(const std::function<int()>& body) {
    pid_t pid = fork();
    // _exit skips the destructors and exit handlers the child inherited from the test process. An
    // ordinary return would let the child carry on with the test run and remove the parent's
    // folder in TearDown. Stores opened inside body are closed when body returns, before this call
    // ends the process.
    if (pid == 0) _exit(body());
    return pid;
}

// The child's exit code, or -signal when it was killed.
int Reap(pid_t pid) {
    // Exit codes run from 0 to 255 and signals come back negative, so a child returning 2 gives 2
    // and one ended by SIGKILL gives -9. INT_MIN lies outside both ranges and marks a failed wait.
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return INT_MIN;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return INT_MIN;
}

// Eight digits for the date, a dash and six for the time, in local time. The decoy names below
// work only while this matches the stamp the store puts on its copies.
std::string Stamp(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A new fixture object is built for each test, so the folder is empty and the log counts start at
// zero. Stores held in a test body are closed before TearDown removes their files.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "moonstep-settings-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern has to be a writable string and holds the
        // real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Only the name is set; no file exists until a test or a store creates one.
        file_ = dir_ / SettingsStore::kFileName;
        Log::SetQuiet(true);
    }
    void TearDown() override {
        // Quiet holds for the whole process and would otherwise carry over to later tests.
        Log::SetQuiet(false);
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Copies kept aside in the test folder ("<store>.corrupt-..."), without the SQLite
    // companion files (-wal, -shm, -journal) that travel with them.
    std::vector<fs::path> KeptAside() const {
        std::vector<fs::path> found;
        const std::regex copy(std::string(SettingsStore::kFileName) + R"(\.corrupt-.*)");
        // Drops names such as "<copy>-wal" but keeps a copy with a numeric suffix such as "-1",
        // which the store adds when a name is taken.
        const std::regex companion(R"(.*-(wal|shm|journal))");
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, copy) && !std::regex_match(name, companion))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
    fs::path file_;
    LogCapture log_;
};

// Each key is read first without and then with a default. Had the first read stored its 0, the
// second would return 0 and not 99999, so this also shows that reading does not write.
TEST_F(SettingsStoreTest, MissingKeysGiveTheReadersDefault) {
    auto store = SettingsStore::Open(file_);
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->GetInt("Coins", 99999), 99999);
    EXPECT_EQ(store->GetFloat("swordUpgradeItemPower"), 0.0f);
    EXPECT_EQ(store->GetFloat("swordUpgradeItemPower", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("Name"), "");
    EXPECT_EQ(store->GetString("Name", "无名"), "无名");
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

// There is no conversion between types: the string "7" does not read as the number 7, nor the int
// 42 as 42.0.
TEST_F(SettingsStoreTest, AKeyReadAsAnotherTypeGivesTheReadersDefault) {
    auto store = SettingsStore::Open(file_);
    store->SetInt("i", 42);
    store->SetFloat("f", 1.5f);
    store->SetString("s", "7");
    struct Case {
        // The expected results of the three getters follow. Each row has one real value, and the
        // other two are the defaults passed in the loop.
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"i", 42, -1.0f, "default"},
        {"f", -1, 1.5f, "default"},
        {"s", -1, -1.0f, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store->HasKey(c.key));
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store->GetString(c.key, "default"), c.asString);
    }
    // Writing another type replaces the value and its type.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
    store->SetInt("s", 3);
    EXPECT_EQ(store->GetString("s", "gone"), "gone");
    EXPECT_EQ(store->GetInt("s"), 3);
}

// Checks the values once through the connection that wrote them and once after closing and
// reopening, since the first alone would not prove that they reached the file.
TEST_F(SettingsStoreTest, ValuesRoundTripInTheStoreAndAfterReopening) {
    const int ints[] = {0, 1, -1, INT_MIN, INT_MAX, 99999};
    const float floats[] = {0.0f,
                            0.1f,
                            -3.25f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // The string with a nul inside is built with its length of 10; from the bare literal it would
    // stop after "nul". The last one is far larger than a database page.
    const std::string strings[] = {"",
                                   "Coins",
                                   "月光之路：第三章",
                                   "tab\tline\nend",
                                   std::string("nul\0inside", 10),
                                   std::string(100000, 'x')};
    // Keys as the game builds them, plus the awkward ones.
    auto intKey = [](size_t i) { return "AteScroll12" + std::to_string(i); };
    auto floatKey = [](size_t i) { return "升级" + std::to_string(i) + "UpgradeItemPower"; };
    // The first key is the empty string, which must work like any other key.
    auto stringKey = [](size_t i) { return i == 0 ? std::string() : "s" + std::to_string(i); };

    // The defaults 12345 and "?" occur in none of the lists, so a lost value cannot pass for a
    // stored one. That matters most for the empty string and the zeros.
    auto expectAll = [&](const SettingsStore& store) {
        for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store.GetInt(intKey(i), 12345), ints[i]) << i;
        for (size_t i = 0; i < std::size(floats); ++i) {
            float got = store.GetFloat(floatKey(i), 12345.0f);
            // NaN is unequal even to itself and needs its own check; SQLite also stores a bound
            // NaN as NULL, so it does not survive by itself. The other floats are compared byte by
            // byte, which leaves no room for rounding on the way through the database.
            if (std::isnan(floats[i]))
                EXPECT_TRUE(std::isnan(got)) << i;
            else
                EXPECT_EQ(std::memcmp(&got, &floats[i], sizeof got), 0)
                    << i << ": " << got << " != " << floats[i];
        }
        for (size_t i = 0; i < std::size(strings); ++i)
            EXPECT_EQ(store.GetString(stringKey(i), "?"), strings[i]) << i;
    };
    {
        auto store = SettingsStore::Open(file_);
        for (size_t i = 0; i < std::size(ints); ++i) store->SetInt(intKey(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) store->SetFloat(floatKey(i), floats[i]);
        for (size_t i = 0; i < std::size(strings); ++i) store->SetString(stringKey(i), strings[i]);
        expectAll(*store);
    }
    auto reopened = SettingsStore::Open(file_);
    expectAll(*reopened);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
}

TEST_F(SettingsStoreTest, EveryReadSeesWritesMadeThroughAnotherConnection) {
    auto writer = SettingsStore::Open(file_);
    auto reader = SettingsStore::Open(file_);
    // Reading before the first write matters: a reader that remembered this miss, or any later
    // value, would fail the checks that follow.
    EXPECT_EQ(reader->GetInt("Coins", -1), -1);
    writer->SetInt("Coins", 250);
    EXPECT_EQ(reader->GetInt("Coins", -1), 250);
    writer->SetInt("Coins", 100);
    EXPECT_EQ(reader->GetInt("Coins", -1), 100);
    writer->DeleteKey("Coins");
    EXPECT_FALSE(reader->HasKey("Coins"));
}

TEST_F(SettingsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    auto store = SettingsStore::Open(file_);
    store->SetInt("Coins", 5);
    store->SetFloat("swordUpgradeItemPower", 0.5f);
    store->SetString("Name", "月");
    store->DeleteKey("swordUpgradeItemPower");
    // Deleting a key that was never written is allowed and logs no error.
    store->DeleteKey("neverWritten");
    EXPECT_FALSE(store->HasKey("swordUpgradeItemPower"));
    EXPECT_EQ(store->GetFloat("swordUpgradeItemPower", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    EXPECT_EQ(store->GetString("Name"), "月");
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(SettingsStoreTest, DeleteAllEmptiesTheStoreForGoodAndItKeepsWorking) {
    {
        auto store = SettingsStore::Open(file_);
        for (int i = 0; i < 50; ++i) store->SetInt("Character" + std::to_string(i), 1);
        store->SetFloat("dartUpgradeItemPower", 2.0f);
        store->SetString("Name", "x");
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("Character7"));
        EXPECT_FALSE(store->HasKey("dartUpgradeItemPower"));
        EXPECT_FALSE(store->HasKey("Name"));
        // A write after DeleteAll shows that the rows are gone but the table is still usable.
        // Reopening must then find this key alone.
        store->SetInt("RemoveAds", 1);
    }
    auto reopened = SettingsStore::Open(file_);
    EXPECT_FALSE(reopened->HasKey("Character7"));
    EXPECT_FALSE(reopened->HasKey("Name"));
    EXPECT_EQ(reopened->GetInt("RemoveAds"), 1);
    // The store's own tables survive: reopening found a sound store.
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(SettingsStoreTest, ProgressPassesBetweenProcesses) {
    {
        auto store = SettingsStore::Open(file_);
        store->SetInt("LevelHighest", 7);
    }
    // The block above has closed the parent's store, as the fork requires. The child exits with 2
    // if it fell back to memory or missed the parent's 7, and its own store is closed before it
    // exits.
    pid_t child = Spawn([this] {
        auto store = SettingsStore::Open(file_);
        if (store->IsInMemory() || store->GetInt("LevelHighest") != 7) return 2;
        store->SetInt("Coins", 4321);
        store->SetFloat("dartUpgradeItemPower", 1.25f);
        store->SetString("Name", "月光");
        return 0;
    });
    ASSERT_EQ(Reap(child), 0) << "the child did not see the parent's write";
    auto store = SettingsStore::Open(file_);
    EXPECT_EQ(store->GetInt("LevelHighest"), 7);
    EXPECT_EQ(store->GetInt("Coins"), 4321);
    EXPECT_EQ(store->GetFloat("dartUpgradeItemPower"), 1.25f);
    EXPECT_EQ(store->GetString("Name"), "月光");
}

TEST_F(SettingsStoreTest, AWriteThatReturnedSurvivesTheWriterBeingKilled) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The child writes an ever larger counter and reports each value only after SetInt has
    // returned; it is killed mid-stream, possibly during a background checkpoint.
    pid_t child = Spawn([&] {
        // Each process closes the end of the pipe it does not use.
        close(pipeFds[0]);
        auto store = SettingsStore::Open(file_);
        store->SetString("Name", "月光");
        for (int32_t i = 1; i < 10'000'000; ++i) {
            store->SetInt("Counter", i);
            // The value goes out only after SetInt has returned, so every number the parent reads
            // is a write the store had promised to keep. Codes 3 and 4 tell a broken pipe and a
            // finished loop apart from the expected kill.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) return 3;
        }
        return 4;
    });
    // Without this the parent would hold a write end itself, and the read loop after the kill
    // would never reach the end of the stream.
    close(pipeFds[1]);
    int32_t last = 0;
    int32_t value = 0;
    while (last < 3000 && read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
    kill(child, SIGKILL);
    // A plain exit code here would mean that the child stopped by itself and the kill tested
    // nothing. The loop that follows empties the pipe, so last becomes the highest value reported
    // and not just the one at which the parent stopped reading.
    EXPECT_EQ(Reap(child), -SIGKILL);
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
    close(pipeFds[0]);
    ASSERT_GE(last, 3000);

    auto store = SettingsStore::Open(file_);
    // The write in flight at the kill may or may not have landed; nothing before it is lost.
    int stored = store->GetInt("Counter");
    // If the child reported 3500 and died during the next round, the file holds 3500, or 3501 when
    // SetInt had landed but its report had not been sent.
    EXPECT_TRUE(stored == last || stored == last + 1) << "stored " << stored << ", last returned " << last;
    EXPECT_EQ(store->GetString("Name"), "月光");
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_TRUE(KeptAside().empty());
}

struct BadFile {
    // Names the case in the test list and in failure output.
    const char* name;
    // Creates the bad file at the path it is given.
    std::function<void(const fs::path&)> make;
    const char* said;  // part of the error line that says what was wrong
};

// GoogleTest finds this through the namespace of BadFile; without it a parameter would be printed
// as raw bytes.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class SettingsStoreBadFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<BadFile> {};

// The same contract for each kind of bad file: it is moved away byte for byte, one error line
// gives the file, the reason and the copy's name, and a working store takes its place.
TEST_P(SettingsStoreBadFileTest, IsKeptAsideUnchangedAndAFreshStoreTakesItsPlace) {
    GetParam().make(file_);
    const std::string original = ReadBytes(file_);
    ASSERT_FALSE(original.empty());

    auto store = SettingsStore::Open(file_);
    EXPECT_FALSE(store->IsInMemory());
    ASSERT_EQ(log_.Count(LogLevel::Error), 1);
    // Relies on the error being the last line that Open logs.
    const std::string& line = log_.Lines().back().text;
    EXPECT_NE(line.find(file_.string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().said), std::string::npos) << line;

    std::vector<fs::path> aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    // No suffix is allowed here: the folder holds no earlier copy, so the plain stamp must be
    // free.
    const std::regex name(R"(progress\.db\.corrupt-\d{8}-\d{6})");
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(), name)) << aside[0];
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    EXPECT_EQ(ReadBytes(aside[0]), original);

    EXPECT_FALSE(store->HasKey("Coins"));
    store->SetInt("Coins", 12);
    // Closing comes before Clear, so the count further down covers only the reopening.
    store.reset();
    log_.Clear();
    auto reopened = SettingsStore::Open(file_);
    EXPECT_EQ(reopened->GetInt("Coins"), 12);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    // Still the one copy from before: the fresh store was found sound and not set aside in its
    // turn.
    EXPECT_EQ(KeptAside().size(), 1u);
}

void RandomBytes(const fs::path& file) {
    // The fixed seed gives the same bytes on each run, and they do not begin with the header
    // SQLite looks for.
    std::mt19937 random(1234);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    WriteBytes(file, bytes);
}

// A sound SQLite file, so SQLite has no complaint and the store's own check must turn it down.
void ForeignDatabase(const fs::path& file) {
    MakeDatabase(file,
                 "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 10);");
}

// Everything fits except the version, so the number 2 alone must cause the rejection. The store
// may not write into a layout newer than its own.
void NewerVersion(const fs::path& file) {
    MakeDatabase(file,
                 "CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
                 "INSERT INTO meta VALUES('format', 'moonstep-settings'), ('version', 2);"
                 "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, fvalue REAL, "
                 "svalue TEXT);");
}

// The settings table is absent here too, but the expected message names the format, so the format
// has to be checked before the tables.
void OtherFormat(const fs::path& file) {
    MakeDatabase(file,
                 "CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
                 "INSERT INTO meta VALUES('format', 'other-game'), ('version', 1);");
}

// The meta table is right in both entries, which leaves the absent settings table as the only
// reason.
void NoSettingsTable(const fs::path& file) {
    MakeDatabase(file,
                 "CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
                 "INSERT INTO meta VALUES('format', 'moonstep-settings'), ('version', 1);");
}

// A real store with many pages, cut in half: the header is fine, the tree is not.
void TruncatedStore(const fs::path& file) {
    {
        // The store is closed before the bytes are read, because SQLite copies the WAL into the
        // main file when the last connection closes.
        auto store = SettingsStore::Open(file);
        for (int i = 0; i < 400; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    std::string bytes = ReadBytes(file);
    // 400 values of 200 bytes make about 80,000 bytes, well over the 32,768 asked for here, so
    // cutting the file in half is sure to lose pages of the tree.
    ASSERT_GT(bytes.size(), 8 * 4096u);
    WriteBytes(file, bytes.substr(0, bytes.size() / 2));
}

// The third entry ties each file to its own reason, so a file rejected for a different one fails.
// "not a database" and "malformed" are SQLite's wording. The last argument turns the case name
// into the test name.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreBadFileTest,
                         ::testing::Values(BadFile{"RandomBytes", RandomBytes, "not a database"},
                                           BadFile{"ForeignDatabase", ForeignDatabase,
                                                   "without a meta table"},
                                           BadFile{"NewerVersion", NewerVersion, "version '2'"},
                                           BadFile{"OtherFormat", OtherFormat, "'other-game'"},
                                           BadFile{"NoSettingsTable", NoSettingsTable, "settings table"},
                                           BadFile{"TruncatedStore", TruncatedStore, "malformed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AnEarlierCopyIsNeverOverwritten) {
    // Decoys under every name the next seconds could give, so the new copy must take a suffix.
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> decoys;
    // Covers the current second and the four after it; the test counts on Open picking its stamp
    // within that span.
    for (int s = 0; s < 5; ++s) {
        decoys.push_back(dir_ / (std::string(SettingsStore::kFileName) + ".corrupt-" + Stamp(now + s)));
        WriteBytes(decoys.back(), "decoy " + std::to_string(s));
    }
    RandomBytes(file_);
    const std::string original = ReadBytes(file_);
    auto store = SettingsStore::Open(file_);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    for (size_t s = 0; s < decoys.size(); ++s) EXPECT_EQ(ReadBytes(decoys[s]), "decoy " + std::to_string(s));
    std::vector<fs::path> aside = KeptAside();
    // KeptAside matches the decoys as well, hence five of them plus the new copy.
    ASSERT_EQ(aside.size(), decoys.size() + 1);
    int suffixed = 0;
    for (const fs::path& p : aside) {
        const std::string name = p.string();
        // A plain stamp ends in six digits, so a dash in the second-to-last place can only come
        // from the added suffix.
        if (name.size() > 2 && name.compare(name.size() - 2, 2, "-1") == 0) {
            ++suffixed;
            EXPECT_EQ(ReadBytes(p), original);
        }
    }
    EXPECT_EQ(suffixed, 1);
}

// SQLite takes a file of zero length for a new database. There is nothing in it to save, so no
// copy is made and no error logged.
TEST_F(SettingsStoreTest, AnEmptyFileBecomesAStoreWithoutComplaint) {
    WriteBytes(file_, "");
    auto store = SettingsStore::Open(file_);
    EXPECT_FALSE(store->IsInMemory());
    store->SetInt("Coins", 3);
    EXPECT_EQ(store->GetInt("Coins"), 3);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(SettingsStoreTest, ALockedStoreIsLeftAloneAndProgressIsKeptInMemory) {
    {
        auto store = SettingsStore::Open(file_);
        store->SetInt("Coins", 77);
    }
    // Read after the store has closed, when the main file holds everything, to compare with the
    // file after the lock is gone.
    const std::string original = ReadBytes(file_);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    // Both statements are needed: on a database in WAL mode BEGIN EXCLUSIVE still lets readers in,
    // and only the exclusive locking mode keeps other connections out.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);

    auto store = SettingsStore::Open(file_);
    // A lock is no sign of damage, so the store must not move the file as it does with a bad one.
    // It works from memory and says so once.
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains(file_.string()));
    store->SetInt("Coins", 5);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    store.reset();

    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(KeptAside().empty());
    EXPECT_EQ(ReadBytes(file_), original);
    log_.Clear();
    // 77 and not 5: the value set during the lock lived only in memory and must not replace the
    // saved one.
    EXPECT_EQ(SettingsStore::Open(file_)->GetInt("Coins"), 77);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(SettingsStoreTest, AnUnusableLocationKeepsProgressInMemory) {
    // A plain file stands where a folder is needed, so nothing can be created below it, whatever
    // rights the user has.
    WriteBytes(dir_ / "not-a-folder", "x");
    const fs::path file = dir_ / "not-a-folder" / SettingsStore::kFileName;
    auto store = SettingsStore::Open(file);
    EXPECT_TRUE(store->IsInMemory());
    ASSERT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains(file.string()));
    store->SetInt("Coins", 9);
    store->SetString("Name", "月");
    EXPECT_EQ(store->GetInt("Coins"), 9);
    EXPECT_EQ(store->GetString("Name"), "月");
    EXPECT_TRUE(store->HasKey("Coins"));
    EXPECT_EQ(ReadBytes(dir_ / "not-a-folder"), "x");
}

// Fills `dir` to its last byte; returns the filler, empty if the folder would not fill up.
fs::path FillUp(const fs::path& dir) {
    const fs::path filler = dir / "filler";
    FILE* f = std::fopen(filler.c_str(), "wb");
    if (!f) return {};
    const std::string block(1024, 'x');
    // Once the disk takes no more, fwrite returns less than a whole block and the loop ends. Call
    // this only for a small mounted disk, since it fills whatever volume the folder is on.
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    std::fclose(f);
    return filler;
}

// A full disk in the middle of a run: the store plays on with what it has, says so once,
// and saves every waiting change once there is room again. A small tmpfs makes the disk
// full for real; mounting needs root, elsewhere the test is skipped.
TEST_F(SettingsStoreTest, WritesThatFailWaitInMemoryAndAreSavedOnceThereIsRoom) {
    const fs::path mnt = dir_ / "disk";
    fs::create_directory(mnt);
    // Declared before the stores, so they are destroyed first even when an ASSERT returns early.
    test::SmallDisk disk(mnt);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs";
    const fs::path file = mnt / SettingsStore::kFileName;

    auto store = SettingsStore::Open(file);
    // Short enough that the sleeps of 150 ms below outlast it.
    store->SetRetryInterval(std::chrono::milliseconds(100));
    store->SetInt("Coins", 100);
    store->SetString("Name", "月光");
    store->SetInt("LevelHighest", 2);
    store->SetFloat("dartUpgradeItemPower", 1.5f);
    ASSERT_EQ(log_.Count(LogLevel::Error), 0);
    const fs::path filler = FillUp(mnt);
    ASSERT_FALSE(filler.empty());

    // Enough new rows that the WAL must grow past the room it already has.
    for (int i = 0; i < 60; ++i) store->SetString("AteScroll" + std::to_string(i), std::string(2000, 'a'));
    store->SetInt("Coins", 250);
    store->DeleteKey("LevelHighest");
    EXPECT_GT(store->PendingChanges(), 0u);
    // More than sixty changes were made, but they count as one problem because no write succeeded
    // in between.
    EXPECT_EQ(store->writeProblems(), 1);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains(file.string()));
    // The run goes on with every value, old and new.
    EXPECT_EQ(store->GetInt("Coins"), 250);
    EXPECT_EQ(store->GetString("Name"), "月光");
    EXPECT_FALSE(store->HasKey("LevelHighest"));
    EXPECT_EQ(store->GetFloat("dartUpgradeItemPower"), 1.5f);
    EXPECT_EQ(store->GetString("AteScroll59"), std::string(2000, 'a'));

    // Not yet due: nothing is tried, nothing more is said.
    store->RetryPendingWrites();
    // Now the retry is due, but the disk is still full. The attempt fails without a second error
    // line, and the changes go on waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    store->RetryPendingWrites();
    EXPECT_EQ(log_.Count(LogLevel::Error), 1) << "a failure is said once per run of failures";
    EXPECT_GT(store->PendingChanges(), 0u);

    fs::remove(filler);
    // Waiting again makes the next attempt due even if the interval counts from the failed one.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    store->RetryPendingWrites();
    EXPECT_EQ(store->PendingChanges(), 0u);
    EXPECT_TRUE(log_.Contains("can be written again"));
    store.reset();

    log_.Clear();
    auto reopened = SettingsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("Coins"), 250);
    EXPECT_EQ(reopened->GetString("Name"), "月光");
    // The deletion was waiting like the writes and has to reach the file with them.
    EXPECT_FALSE(reopened->HasKey("LevelHighest"));
    EXPECT_EQ(reopened->GetFloat("dartUpgradeItemPower"), 1.5f);
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(reopened->HasKey("AteScroll" + std::to_string(i))) << i;
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
    reopened.reset();
}

// An intact save on a disk without room for SQLite's -shm file is read, not kept aside.
TEST_F(SettingsStoreTest, AnIntactSaveOnAFullDiskIsReadAndKeptInPlace) {
    const fs::path mnt = dir_ / "disk";
    fs::create_directory(mnt);
    test::SmallDisk disk(mnt);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs";
    const fs::path file = mnt / SettingsStore::kFileName;
    {
        auto store = SettingsStore::Open(file);
        store->SetInt("Coins", 1234);
        store->SetString("Name", "月光");
    }
    const std::string original = ReadBytes(file);
    const fs::path filler = FillUp(mnt);
    ASSERT_FALSE(filler.empty());

    auto store = SettingsStore::Open(file);
    // The save itself is sound, so the store reads it where it is and neither falls back to memory
    // nor moves it. The trouble is worth one warning, not an error.
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("Coins"), 1234);
    EXPECT_EQ(store->GetString("Name"), "月光");
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    // Visible to this store at once, but with no room on the disk it is lost when the store
    // closes, so the last check expects 1234.
    store->SetInt("Coins", 1300);
    EXPECT_EQ(store->GetInt("Coins"), 1300);
    store.reset();

    std::vector<fs::path> aside;
    // KeptAside searches only the test folder, while a copy would land beside the store on the
    // small disk.
    for (const auto& entry : fs::directory_iterator(mnt))
        if (entry.path().filename().string().find("corrupt") != std::string::npos)
            aside.push_back(entry.path());
    EXPECT_TRUE(aside.empty());
    // Makes room again so that the final opening is an ordinary one.
    fs::remove(filler);
    EXPECT_EQ(SettingsStore::Open(file)->GetInt("Coins"), 1234)
        << "the write on the full disk cannot have landed";
}

TEST_F(SettingsStoreTest, TheWalIsCopiedBackWithoutAnyoneAsking) {
    // Autocheckpoints are off, so only the background thread can let the WAL start over from
    // its first frame; until it does, every commit appends frames and the file grows.
    auto store = SettingsStore::Open(file_);
    const fs::path wal = file_.string() + "-wal";
    // Each SetInt is a commit of its own, which gives the WAL plenty of frames to copy back.
    for (int i = 0; i < 300; ++i) store->SetInt("key" + std::to_string(i), i);
    bool startedOver = false;
    // Only a limit for a store that never copies back; the loop stops at the first sign of
    // success.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; !startedOver && std::chrono::steady_clock::now() < deadline; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const auto before = fs::file_size(wal);
        store->SetInt("Tick", i);
        // SQLite does not shorten the WAL when it starts over but overwrites it from the
        // beginning. The size then stays the same, so "not larger" is the sign, where an appended
        // commit would have made the file grow.
        startedOver = fs::file_size(wal) <= before;
    }
    EXPECT_TRUE(startedOver) << "every write grew the WAL";
    // The last write landed in the restarted WAL, not lost with the old frames.
    store.reset();
    // key299 was written before the restart, so its old frame may be overwritten by now and the
    // value must have reached the main file.
    EXPECT_EQ(SettingsStore::Open(file_)->GetInt("key299"), 299);
}

TEST_F(SettingsStoreTest, DefaultDirectoryIsTheUsersDataFolderAndExists) {
    const char* previous = getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    const fs::path folder = SettingsStore::DefaultDirectory();
    // Restored before the checks. A variable that was unset is removed again, as setting it to an
    // empty string would not be the same.
    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    // rfind from position 0 gives 0 only when the path begins with the test folder.
    EXPECT_EQ(folder.string().rfind(dir_.string(), 0), 0u) << folder;
    EXPECT_NE(folder.string().find("Moonstep"), std::string::npos) << folder;
}

}  // namespace
}  // namespace ms

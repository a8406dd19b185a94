/*
 * Exercises a key-value store kept in one SQLite file against restarts, killed writers, damaged
 * files, locks and a full disk. Most tests write through a store, close it and open the same
 * folder again, because only a second open shows what reached the file. Damaged or foreign files
 * are expected to be moved aside and replaced, while a file that is locked, cannot be opened or
 * written, or has a later schema must stay as it is, with the store carrying on from memory. The
 * helpers inspect and alter the file without going through the store. The console is shared, so it
 * is cleared before its lines are counted.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A file that cannot be opened reads as an empty string instead of failing the test.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Opens its own connection, past PreferenceStore; SQLite creates the file if it is missing. A
// failed ASSERT leaves only this function, and the calling test runs on.
void RunSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The files in `directory` whose names start with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& directory, std::string_view prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  // Directory order is unspecified. Sorting also puts a moved database ahead of its own "-wal"
  // file, since a name sorts before longer names that begin with it, so front() is the database.
  std::sort(found.begin(), found.end());
  return found;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Console::Clear(); }

  std::unique_ptr<PreferenceStore> OpenStore() {
    auto store = PreferenceStore::Open(dir_.Path());
    EXPECT_NE(store, nullptr);
    return store;
  }
  // Must match the file name the store itself uses, since the tests damage, lock and compare the
  // file through this path.
  fs::path StoreFile() const { return dir_ / "preferences.sqlite"; }

  test_support::TemporaryFolder dir_{"quarrowen-prefs"};
};

using Value = std::variant<int, float, std::string>;

struct Entry {
  std::string key;
  Value value;
};

// Keys that would break a statement built by splicing text, and values at the edges of
// their kinds.
const std::vector<Entry>& Entries() {
  // The s suffix keeps the full length of a literal. Without it "k\0z" would end at its NUL and
  // become the same key as "k".
  static const std::vector<Entry> entries = {
      {"", 7},
      {"zero", 0},
      {"min", std::numeric_limits<int>::min()},
      {"max", std::numeric_limits<int>::max()},
      {"it's", -1},
      {"'); DROP TABLE preferences; --", 42},
      {"k\0z"s, 5},  // differs from "k" only after an embedded NUL
      {"k", 6},
      {"float", 1.5f},
      {"negative zero", -0.0f},
      {"float max", std::numeric_limits<float>::max()},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"minus infinity", -std::numeric_limits<float>::infinity()},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"empty string", ""s},
      {"name", "Zoë 🚌 \"quoted\" 'single'"s},
      {"nul inside", "a\0b"s},
      {"long", std::string(100'000, 'x')},
  };
  return entries;
}

// The kind held in the variant picks the setter, so an Entry decides both the value and the kind
// it is stored as.
bool Write(PreferenceStore& store, const Entry& entry) {
  if (const int* i = std::get_if<int>(&entry.value)) return store.SetInt(entry.key, *i);
  if (const float* f = std::get_if<float>(&entry.value)) return store.SetFloat(entry.key, *f);
  return store.SetString(entry.key, std::get<std::string>(entry.value));
}

// The defaults passed here, 99 and "default", occur in no entry, so a getter that fell back to its
// default cannot pass for a stored value.
void ExpectHolds(const PreferenceStore& store, const Entry& entry) {
  SCOPED_TRACE("key '" + entry.key + "'");
  ASSERT_TRUE(store.HasKey(entry.key));
  if (const int* i = std::get_if<int>(&entry.value)) {
    EXPECT_EQ(store.GetInt(entry.key, 99), *i);
  } else if (const float* f = std::get_if<float>(&entry.value)) {
    const float read = store.GetFloat(entry.key, 99.f);
    // NaN is unequal even to itself, so it needs its own check.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(read));
    } else {
      EXPECT_EQ(read, *f);
      // -0.0f compares equal to 0.0f; only the sign bit shows that the minus survived.
      EXPECT_EQ(std::signbit(read), std::signbit(*f));
    }
  } else {
    EXPECT_EQ(store.GetString(entry.key, "default"), std::get<std::string>(entry.value));
  }
}

TEST_F(PreferenceStoreTest, ValuesRoundTripBeforeAndAfterReopening) {
  {
    auto store = OpenStore();
    for (const auto& entry : Entries()) ASSERT_TRUE(Write(*store, entry)) << entry.key;
    // Reading starts only after all writes are done, so a key that overwrote a similar one, such
    // as "k" and its longer neighbour with a NUL, would be noticed.
    for (const auto& entry : Entries()) ExpectHolds(*store, entry);
  }
  auto reopened = OpenStore();
  for (const auto& entry : Entries()) ExpectHolds(*reopened, entry);
  EXPECT_EQ(reopened->GetInt("absent"), 0);
  EXPECT_EQ(reopened->GetFloat("absent"), 0.f);
  EXPECT_EQ(reopened->GetString("absent"), "");
  EXPECT_EQ(reopened->GetInt("absent", -3), -3);
  EXPECT_FALSE(reopened->HasKey("absent"));
  EXPECT_FALSE(Console::Contains("preference store")) << "a healthy store opens silently";
}

// Runs all nine pairs of first and second kind. A getter of another kind than the stored one must
// return its default and not convert, so 3, 3.f and "3" are never mistaken for each other.
TEST_F(PreferenceStoreTest, KeyKeepsTheKindItWasLastWrittenWith) {
  enum Kind { Int, Float, String };
  const auto write = [](PreferenceStore& store, Kind kind) {
    switch (kind) {
      case Int:
        return store.SetInt("key", 3);
      case Float:
        return store.SetFloat("key", 3.f);
      case String:
        return store.SetString("key", "3");
    }
    return false;
  };
  const auto check = [](const PreferenceStore& store, Kind kind) {
    EXPECT_TRUE(store.HasKey("key"));
    EXPECT_EQ(store.GetInt("key", -1), kind == Int ? 3 : -1);
    EXPECT_EQ(store.GetFloat("key", -1.f), kind == Float ? 3.f : -1.f);
    EXPECT_EQ(store.GetString("key", "none"), kind == String ? "3" : "none");
  };
  for (Kind first : {Int, Float, String}) {
    for (Kind second : {Int, Float, String}) {
      SCOPED_TRACE(testing::Message() << "written as " << first << " then " << second);
      {
        auto store = OpenStore();
        ASSERT_TRUE(write(*store, first));
        check(*store, first);
        ASSERT_TRUE(write(*store, second));
        check(*store, second);
      }
      // The temporary store closes at the end of this statement, before its folder is deleted.
      check(*OpenStore(), second);
      // The next pair must start without the key, so Open has to create the folder anew.
      fs::remove_all(dir_.Path());
    }
  }
}

TEST_F(PreferenceStoreTest, DeletionsLastAcrossReopening) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store->SetInt("a", 1));
    ASSERT_TRUE(store->SetString("b", "two"));
    ASSERT_TRUE(store->SetFloat("c", 3.f));
    EXPECT_TRUE(store->DeleteKey("a"));
    // Deleting a key that is not there counts as success: the result tells whether the deletion
    // was saved, not whether anything was found.
    EXPECT_TRUE(store->DeleteKey("never written"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", -1), -1);
  }
  {
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("b"), "two");
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    // A write after DeleteAll must outlast the reopening while the deleted keys stay away.
    ASSERT_TRUE(store->SetInt("after", 4));
  }
  auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("after"), 4);
}

// A writer killed at a random moment of a stream of writes: every write it had reported as
// done must be there when the store is opened again, over several kills of the same store.
TEST_F(PreferenceStoreTest, KilledWriterLosesNoAcknowledgedWrite) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    // The child sends the index of each finished write through this pipe, so the parent knows what
    // had been acknowledged when the kill struck.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(acks[0]);
      auto store = PreferenceStore::Open(dir_.Path());
      // _exit ends the child without running the test program's own exit work a second time. Each
      // failing step has its own code, which shows up in the parent's status message.
      if (!store) _exit(2);
      for (int i = 0;; ++i) {
        const std::string key = fmt::format("r{}-{}", round, i);
        bool done = false;
        switch (i % 3) {
          case 0:
            done = store->SetInt(key, i);
            break;
          case 1:
            done = store->SetFloat(key, static_cast<float>(i) + 0.25f);
            break;
          default:
            done = store->SetString(key, fmt::format("value {}", i));
            break;
        }
        // One key rewritten all the time, each time with a kind other than the last.
        done = done && (i % 2 == 0 ? store->SetInt("latest", i)
                                   : store->SetString("latest", std::to_string(i)));
        if (!done) _exit(3);
        // Sent only once both writes have returned true, so an index in the pipe is a promise that
        // its key is stored.
        if (write(acks[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
      }
    }
    // While the parent held a write end, read would never see the end of the pipe after the
    // child's death, and the loop below would hang.
    close(acks[1]);
    // 200, 350 and 500 acknowledgements for the three rounds, so the kills hit a store of growing
    // size.
    const int killAfter = 200 + 150 * round;
    int acknowledged = -1;
    int received = 0;
    int index = 0;
    // Reading goes on after the kill until the pipe is empty. Acknowledgements already on their
    // way still count, so `acknowledged` can end up beyond killAfter - 1.
    while (read(acks[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
      ASSERT_EQ(index, acknowledged + 1);
      acknowledged = index;
      if (++received == killAfter) kill(child, SIGKILL);
    }
    close(acks[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The writer's loop has no end of its own, so an ordinary exit means that one of its steps
    // failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
    ASSERT_GE(acknowledged, killAfter - 1);

    auto store = OpenStore();
    for (int i = 0; i <= acknowledged; ++i) {
      const std::string key = fmt::format("r{}-{}", round, i);
      switch (i % 3) {
        case 0:
          ASSERT_EQ(store->GetInt(key, -1), i) << key;
          break;
        case 1:
          // The quarter is exact in a float at these sizes, so plain equality holds.
          ASSERT_EQ(store->GetFloat(key, -1.f), static_cast<float>(i) + 0.25f) << key;
          break;
        default:
          ASSERT_EQ(store->GetString(key), fmt::format("value {}", i)) << key;
          break;
      }
    }
    // The last acknowledged value of "latest", or the one the writer was killed after.
    const int latest = store->GetInt("latest", -1) >= 0
                           ? store->GetInt("latest")
                           : std::stoi(store->GetString("latest", "-1"));
    EXPECT_TRUE(latest == acknowledged || latest == acknowledged + 1)
        << latest << " vs " << acknowledged;
    EXPECT_FALSE(Console::Contains("moved it aside"));
  }
}

struct BadFile {
  const char* name;
  // Builds the bad file at the given path; the test has already created its folder.
  std::function<void(const fs::path&)> make;
  const char* problem;  // what the console must say was wrong
};

TEST_F(PreferenceStoreTest, BadStoreFileIsMovedAsideAndAFreshStoreStarts) {
  const std::vector<BadFile> cases = {
      {"garbage bytes",
       [](const fs::path& file) {
         WriteBytes(file, "this was never a database, just some bytes left by something else\n");
         // The store file's "-wal" neighbour is its log, so the case covers a pair of files that
         // must be moved together.
         WriteBytes(fs::path(file) += "-wal", "a log that belongs to the garbage");
       },
       "is not a readable database"},
      {"another program's database",
       [](const fs::path& file) {
         RunSql(file,
                "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', "
                "1);");
       },
       "holds another schema"},
      {"our table under a foreign application id",
       [](const fs::path& file) {
         // The table has the store's own name, but the file lacks the store's application id, and
         // the name alone must not be enough.
         RunSql(file, "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT, value);");
       },
       "holds another schema"},
      {"damaged pages",
       [](const fs::path& file) {
         {
           // The inner block closes the store, so no connection has the file open while its bytes
           // are edited.
           auto store = PreferenceStore::Open(file.parent_path());
           for (int i = 0; i < 2000; ++i)
             ASSERT_TRUE(store->SetString(fmt::format("key {}", i), "some value"));
         }
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 4096u * 4);
         // Overwrites bytes 8192 to 12287, the third block of 4096, and leaves the start of the
         // file intact, so it still looks like a database and only a deeper check finds the
         // damage.
         for (std::size_t i = std::size_t{4096} * 2; i < std::size_t{4096} * 3; ++i)
           bytes[i] = static_cast<char>(i * 7);
         WriteBytes(file, bytes);
       },
       "fails the integrity check"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    // The previous case removed the whole folder at its end.
    fs::create_directories(dir_.Path());
    Console::Clear();
    bad.make(StoreFile());
    const std::string before = ReadBytes(StoreFile());
    // += changes the path it is applied to, so a copy is made first.
    const bool hadLog = fs::exists(fs::path(StoreFile()) += "-wal");
    const std::string logBefore = hadLog ? ReadBytes(fs::path(StoreFile()) += "-wal") : "";

    {
      auto store = OpenStore();
      ASSERT_NE(store, nullptr);
      EXPECT_FALSE(store->HasKey("Cash"));
      EXPECT_TRUE(store->SetInt("Cash", 5));
    }
    const auto moved = FilesStartingWith(dir_.Path(), "preferences.sqlite.corrupt-");
    ASSERT_FALSE(moved.empty());
    const fs::path& aside = moved.front();
    EXPECT_EQ(ReadBytes(aside), before);
    if (hadLog) {
      // SQLite finds a log by its name, so one left behind would lie next to the fresh store as if
      // it belonged to it.
      EXPECT_EQ(ReadBytes(fs::path(aside) += "-wal"), logBefore);
    }

    const auto lines = Console::Lines();
    // One warning has to carry everything: the file, what was wrong with it and where it went.
    ASSERT_EQ(lines.size(), 1u);
    const LogLine& line = lines.front();
    EXPECT_EQ(line.level, LogLevel::Warning);
    EXPECT_NE(line.text.find(StoreFile().string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(bad.problem), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(aside.string()), std::string::npos) << line.text;

    // The fresh store is a healthy one.
    Console::Clear();
    EXPECT_EQ(OpenStore()->GetInt("Cash"), 5);
    EXPECT_TRUE(Console::Lines().empty());
    fs::remove_all(dir_.Path());
  }
}

TEST_F(PreferenceStoreTest, StoresMovedAsideInTheSameSecondKeepDistinctNames) {
  WriteBytes(StoreFile(), "first garbage");
  // Opens the store, which moves the garbage aside, and closes the fresh one at once.
  OpenStore().reset();
  fs::remove(StoreFile());
  // The fresh store's log and shared-memory file go too, so the second garbage starts with nothing
  // beside it.
  fs::remove(fs::path(StoreFile()) += "-wal");
  fs::remove(fs::path(StoreFile()) += "-shm");
  WriteBytes(StoreFile(), "second garbage");
  OpenStore().reset();
  std::vector<std::string> contents;
  for (const auto& path : FilesStartingWith(dir_.Path(), "preferences.sqlite.corrupt-")) {
    contents.push_back(ReadBytes(path));
  }
  std::sort(contents.begin(), contents.end());
  // Exactly two contents: the second move did not overwrite the first, and nothing else was set
  // aside with them.
  EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// Another program holds the store's write lock, as a second connection does here.
class OtherWriter {
 public:
  explicit OtherWriter(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    // EXCLUSIVE takes the lock right away, where a plain BEGIN would wait for the first statement
    // that needs it. The store can still read meanwhile, as the in-use test relies on.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~OtherWriter() {
    // Nothing was written, so the rollback only gives the lock back and the file stays as it was.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  // A copy would roll back and close the same connection twice.
  OtherWriter(const OtherWriter&) = delete;
  OtherWriter& operator=(const OtherWriter&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

// One error line, naming the file and saying the game goes on without saving.
void ExpectReportedNotSaving(const PreferenceStore& store, const fs::path& file,
                             std::string_view cause) {
  // Callers clear the console before the step that fails, since exactly one line is expected here,
  // and its text must equal Problem().
  EXPECT_FALSE(store.Saving());
  EXPECT_NE(store.Problem().find(file.string()), std::string::npos) << store.Problem();
  EXPECT_NE(store.Problem().find(cause), std::string::npos) << store.Problem();
  // The player's short form names no path and no bracketed detail.
  EXPECT_FALSE(store.Reason().empty());
  EXPECT_EQ(store.Reason().find(file.filename().string()), std::string::npos) << store.Reason();
  EXPECT_EQ(store.Reason().find('('), std::string::npos) << store.Reason();
  const auto lines = Console::Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.front().level, LogLevel::Error);
  EXPECT_EQ(lines.front().text, store.Problem());
}

TEST_F(PreferenceStoreTest, FailedWriteStopsSavingAndTheGamePlaysOnFromMemory) {
  PreferenceStore::Options options;
  // With no waiting time, the write against the lock fails at once instead of holding up the test.
  options.busyTimeout = std::chrono::milliseconds(0);
  auto store = PreferenceStore::Open(dir_.Path(), options);
  ASSERT_TRUE(store->SetInt("Cash", 100));
  ASSERT_TRUE(store->SetString("name", "before"));
  Console::Clear();
  {
    OtherWriter other(StoreFile());
    EXPECT_FALSE(store->SetInt("Cash", 200));
  }
  ExpectReportedNotSaving(*store, StoreFile(), "could not write 'Cash'");
  // Later writes, even with the lock gone, stay in memory: the file never holds a mix.
  EXPECT_FALSE(store->SetString("name", "after"));
  EXPECT_FALSE(store->SetInt("new key", 1));
  // False means not saved, not refused: the key is gone from memory, so the add below starts from
  // 0 and gives 5, not 205.
  EXPECT_FALSE(store->DeleteKey("Cash"));
  EXPECT_EQ(store->AddInt("Cash", 5).after, 5);
  EXPECT_EQ(store->GetString("name"), "after");
  EXPECT_TRUE(store->HasKey("new key"));
  EXPECT_EQ(Console::Lines().size(), 1u) << "reported once";
  store.reset();
  auto reopened = OpenStore();
  EXPECT_TRUE(reopened->Saving());
  // The file holds the last values from before the failure, 100 and "before", with none of the
  // later changes mixed in.
  EXPECT_EQ(reopened->GetInt("Cash"), 100);
  EXPECT_EQ(reopened->GetString("name"), "before");
  EXPECT_FALSE(reopened->HasKey("new key"));
}

TEST_F(PreferenceStoreTest, StoreInUseIsWaitedForThenReportedAndLeftAsItWas) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store->SetInt("Cash", 1250));
    ASSERT_TRUE(store->SetString("UserName", "Ada"));
  }
  // Taken once the store has closed, as the reference for the comparison after the failed opening.
  const std::string bytes = ReadBytes(StoreFile());
  PreferenceStore::Options options;
  options.busyTimeout = std::chrono::milliseconds(300);
  Console::Clear();
  {
    OtherWriter other(StoreFile());
    // The clock starts before Open, so the 300 ms measured must have passed inside it.
    const auto started = std::chrono::steady_clock::now();
    auto store = PreferenceStore::Open(dir_.Path(), options);
    EXPECT_GE(std::chrono::steady_clock::now() - started, options.busyTimeout) << "it waited first";
    ExpectReportedNotSaving(*store, StoreFile(), "in use by another program");
    // What the file holds is still read, and the game plays on with it.
    EXPECT_EQ(store->GetInt("Cash"), 1250);
    // 1250 + 60 in memory only; the reopened store below still finds 1250.
    EXPECT_EQ(store->AddInt("Cash", 60).after, 1310);
    EXPECT_FALSE(store->SetString("UserName", "Bob"));
  }
  EXPECT_TRUE(FilesStartingWith(dir_.Path(), "preferences.sqlite.corrupt-").empty());
  // Comparing inside EXPECT_TRUE makes a failure print the short message and not the whole binary
  // file.
  EXPECT_TRUE(ReadBytes(StoreFile()) == bytes) << "the file changed";
  auto store = OpenStore();
  EXPECT_TRUE(store->Saving());
  EXPECT_EQ(store->GetInt("Cash"), 1250);
  EXPECT_EQ(store->GetString("UserName"), "Ada");
}

TEST_F(PreferenceStoreTest, UnusableStoreIsReportedAndLeftAsItIs) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* cause;
  };
  const std::vector<Case> cases = {
      {"a folder where the file should be",
       [](const fs::path& file) { fs::create_directories(file / "inside"); }, "cannot be opened"},
      {"a later schema version",
       [](const fs::path& file) {
         { ASSERT_TRUE(PreferenceStore::Open(file.parent_path())->SetInt("Cash", 7)); }
         // The data itself is sound and only the version number is ahead, so moving the file aside
         // would lose a usable store.
         RunSql(file, "PRAGMA user_version=2;");
       },
       "has schema version 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(dir_.Path());
    c.make(StoreFile());
    // In the folder case there are no bytes to compare, so `before` stays empty and only the kind
    // of file is checked afterwards.
    const bool isFile = fs::is_regular_file(StoreFile());
    const std::string before = isFile ? ReadBytes(StoreFile()) : "";
    Console::Clear();
    {
      auto store = OpenStore();
      ExpectReportedNotSaving(*store, StoreFile(), c.cause);
      EXPECT_FALSE(store->SetInt("Cash", 9));
      EXPECT_EQ(store->GetInt("Cash"), 9) << "the game plays on with what it writes";
    }
    EXPECT_TRUE(FilesStartingWith(dir_.Path(), "preferences.sqlite.corrupt-").empty());
    EXPECT_EQ(fs::is_regular_file(StoreFile()), isFile);
    if (!before.empty()) EXPECT_TRUE(ReadBytes(StoreFile()) == before) << "the file changed";
    fs::remove_all(dir_.Path());
  }
}

TEST_F(PreferenceStoreTest, UnreadableStoreFileIsReportedAndLeftAsItIs) {
  // Removing the permissions does not stop root, so the failure this test needs would not happen.
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file; a folder in the file's place covers it";
  {
    auto store = OpenStore();
    ASSERT_TRUE(store->SetInt("Cash", 7));
  }
  fs::permissions(StoreFile(), fs::perms::none);
  Console::Clear();
  {
    auto store = OpenStore();
    ExpectReportedNotSaving(*store, StoreFile(), "cannot be opened");
  }
  EXPECT_TRUE(FilesStartingWith(dir_.Path(), "preferences.sqlite.corrupt-").empty());
  // The permissions must be back before the store can be opened; finding 7 then shows that the
  // contents were untouched.
  fs::permissions(StoreFile(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(OpenStore()->GetInt("Cash"), 7);
}

// Limits the size of every file the process writes, as a full disk does; a write past it
// fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // SIGXFSZ ends the process by default. Ignoring it lets the write return an error that the
    // store can handle.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the handler comes back, so no write can meet the low limit while
    // the signal would end the process.
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

TEST_F(PreferenceStoreTest, FullDiskIsReportedAndTheFileKeepsEveryAcknowledgedWrite) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store->SetInt("Cash", 1000));
  }
  int acknowledged = 0;
  {
    auto store = OpenStore();
    const std::string chunk(3000, 'x');
    // Leaves 64 KiB beyond the current size, and the limit holds for each file separately.
    // Declared after the store, it is destroyed first, so the store closes with the old limit back
    // in place.
    FileSizeLimit limit(fs::file_size(StoreFile()) + std::uintmax_t{64} * 1024);
    Console::Clear();
    // Counts only writes that returned true, so after the loop `acknowledged` is also the number
    // of the first key that failed. The bound of 1000 ends the loop if the limit never takes
    // effect.
    while (acknowledged < 1000 && store->SetString(fmt::format("key {}", acknowledged), chunk)) {
      ++acknowledged;
    }
    ASSERT_LT(acknowledged, 1000) << "the limit never stopped a write";
    ExpectReportedNotSaving(*store, StoreFile(), "could not write");
    // The refused value is still readable, because the store now answers from memory.
    EXPECT_EQ(store->GetString(fmt::format("key {}", acknowledged)), chunk);
    EXPECT_EQ(store->AddInt("Cash", 500).after, 1500);
  }
  Console::Clear();
  auto store = OpenStore();
  EXPECT_TRUE(store->Saving());
  EXPECT_TRUE(Console::Lines().empty()) << "the file is healthy";
  EXPECT_EQ(store->GetInt("Cash"), 1000);
  for (int i = 0; i < acknowledged; ++i) ASSERT_TRUE(store->HasKey(fmt::format("key {}", i))) << i;
  // The write that was refused must not turn up in the file.
  EXPECT_FALSE(store->HasKey(fmt::format("key {}", acknowledged)));
}

TEST_F(PreferenceStoreTest, FullDiskAtTheFirstStartIsReportedAndNothingIsMovedAside) {
  {
    // At 0 bytes no file can take any data. The limit comes before the store so that it already
    // applies while Open creates the file.
    FileSizeLimit limit(0);
    auto store = OpenStore();
    ExpectReportedNotSaving(*store, StoreFile(), "cannot be written");
    EXPECT_FALSE(store->SetInt("Cash", 1000));
    EXPECT_EQ(store->GetInt("Cash"), 1000);
  }
  EXPECT_TRUE(FilesStartingWith(dir_.Path(), "preferences.sqlite.corrupt-").empty());
  EXPECT_TRUE(OpenStore()->Saving());
}

TEST_F(PreferenceStoreTest, UnusableDirectoryIsReportedAndTheGamePlaysOnWithoutSaving) {
  WriteBytes(dir_ / "a file", "not a directory");
  // The parent of this path is a plain file, so the folder cannot be created, whoever runs the
  // test.
  auto store = PreferenceStore::Open(dir_ / "a file" / "inside");
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->Saving());
  EXPECT_TRUE(Console::Contains((dir_ / "a file").string()));
  EXPECT_FALSE(store->SetInt("Cash", 3));
  EXPECT_EQ(store->GetInt("Cash"), 3);
}

TEST_F(PreferenceStoreTest, AddsFromTwoStoresOnOneFileAllCount) {
  auto first = OpenStore();
  auto second = OpenStore();
  ASSERT_TRUE(first->SetInt("Cash", 1000));
  ASSERT_TRUE(first->SetString("text", "not a number"));
  // Three trips paid in each of two copies, interleaved.
  for (int trip = 0; trip < 3; ++trip) {
    // Each add must start from the value in the file, not from one its own store remembers;
    // otherwise one copy's payments would overwrite the other's.
    EXPECT_TRUE(first->AddInt("Cash", 60).saved);
    EXPECT_TRUE(second->AddInt("Cash", 60).saved);
  }
  EXPECT_EQ(second->GetInt("Cash"), 1360) << "the last add returns the file's sum";
  // `before` is 1000 + 6 * 60 = 1360, although the last add was made through the other store.
  const PreferenceStore::Sum sum = first->AddInt("Cash", -360);
  EXPECT_EQ(sum.before, 1300 + 60);
  EXPECT_EQ(sum.after, 1000);
  EXPECT_EQ(OpenStore()->GetInt("Cash"), 1000);

  struct Case {
    const char* what;
    int delta;
    int expected;
  };
  // The cases build on each other: the first leaves 5 under "absent", and the second adds the
  // largest int to that, which must stop at the maximum and not wrap round.
  const Case edges[] = {
      {"an add to an absent key", 5, 5},
      {"past the largest integer", std::numeric_limits<int>::max(),
       std::numeric_limits<int>::max()},
  };
  for (const auto& edge : edges)
    EXPECT_EQ(first->AddInt("absent", edge.delta).after, edge.expected) << edge.what;
  EXPECT_EQ(first->AddInt("text", 7).after, 7) << "a value of another kind counts as 0";
  // The add replaced the text, so the key now holds an integer.
  EXPECT_EQ(OpenStore()->GetInt("text", -1), 7);
}

TEST_F(PreferenceStoreTest, WritesMadeTogetherLandAllOrNone) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store->WriteTogether([&] {
      store->SetInt("a", 1);
      store->AddInt("Cash", 1000);
      store->WriteTogether([&] { store->SetString("b", "two"); });  // joins the outer one
      EXPECT_EQ(store->GetInt("Cash"), 1000) << "read back inside the transaction";
    }));
  }
  {
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("b"), "two");
    EXPECT_EQ(store->GetInt("Cash"), 1000);
  }

  // Killed half-way through.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = PreferenceStore::Open(dir_.Path());
    store->WriteTogether([&] {
      store->SetInt("a", 2);
      store->AddInt("Cash", 1000);
      for (int i = 0; i < 500; ++i) store->SetString(fmt::format("k{}", i), std::string(500, 'y'));
      // SIGKILL cannot be caught, so neither a commit nor a rollback runs. The next opening has to
      // discard about 250,000 bytes of unfinished writes on its own.
      raise(SIGKILL);
    });
    // Reached only if the kill did not work; it keeps the child from going on with the parent's
    // checks.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  {
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("Cash"), 1000);
    EXPECT_FALSE(store->HasKey("k0"));
  }

  // A commit that fails for want of space keeps none of them, and says so.
  auto store = OpenStore();
  Console::Clear();
  {
    // Room for 4096 more bytes against 200 values of 500, about 100,000 bytes, so the group cannot
    // fit.
    FileSizeLimit limit(fs::file_size(StoreFile()) + 4096);
    EXPECT_FALSE(store->WriteTogether([&] {
      store->SetInt("a", 3);
      for (int i = 0; i < 200; ++i) store->SetString(fmt::format("k{}", i), std::string(500, 'z'));
    }));
  }
  ExpectReportedNotSaving(*store, StoreFile(), "none of the writes made together was kept");
  // Memory keeps the new value even though the file kept none of the group, so 3 here and 1 after
  // reopening are both right.
  EXPECT_EQ(store->GetInt("a"), 3);
  // Closed first, because a plain assignment would open the new store while the old one was still
  // open.
  store.reset();
  store = OpenStore();
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_FALSE(store->HasKey("k0"));
}

TEST_F(PreferenceStoreTest, CurrentStoreIsTheOneSetUntilItCloses) {
  EXPECT_EQ(PreferenceStore::Current(), nullptr);
  auto store = OpenStore();
  // Takes a plain pointer and no ownership; closing the store must clear it, or Current would
  // return a dangling pointer.
  PreferenceStore::SetCurrent(store.get());
  EXPECT_EQ(PreferenceStore::Current(), store.get());
  store.reset();
  EXPECT_EQ(PreferenceStore::Current(), nullptr);
}

// Sets an environment variable for a scope, or removes it when given std::nullopt, and puts the
// old state back at the end, including "not set". It keeps only the pointer to the name, which
// therefore has to outlive it, as string literals do.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string before Set, since changing the variable may invalidate what getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnvironment() { Set(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(PreferenceStoreTest, DataDirectoryFollowsXdgDataHomeThenHome) {
  // Points HOME at the temporary folder, so the fallback cases create their folders there and not
  // in the user's real home.
  ScopedEnvironment home("HOME", dir_.Path().string());
  struct Case {
    std::optional<std::string> xdg;
    fs::path expected;
  };
  // An unset, empty or relative XDG_DATA_HOME falls back to .local/share under HOME. The closing /
  // "" gives the expected path a trailing separator, which path comparison takes into account.
  const std::vector<Case> cases = {
      {(dir_ / "xdg").string(), dir_ / "xdg" / "quarrowen" / ""},
      {std::nullopt, dir_ / ".local" / "share" / "quarrowen" / ""},
      {"", dir_ / ".local" / "share" / "quarrowen" / ""},
      {"relative/path", dir_ / ".local" / "share" / "quarrowen" / ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)"));
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DefaultDataDirectory(), c.expected);
    // Asking for the folder must also create it, parents included.
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

}  // namespace
}  // namespace engine

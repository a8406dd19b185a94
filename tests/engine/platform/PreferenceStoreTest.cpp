#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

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
  std::sort(found.begin(), found.end());
  return found;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quarrowen-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Console::Clear();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<PreferenceStore> OpenStore() {
    auto store = PreferenceStore::Open(dir_);
    EXPECT_NE(store, nullptr);
    return store;
  }
  fs::path StoreFile() const { return dir_ / "preferences.sqlite"; }

  fs::path dir_;
};

using Value = std::variant<int, float, std::string>;

struct Entry {
  std::string key;
  Value value;
};

// Keys that would break a statement built by splicing text, and values at the edges of
// their kinds.
const std::vector<Entry>& Entries() {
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

bool Write(PreferenceStore& store, const Entry& entry) {
  if (const int* i = std::get_if<int>(&entry.value)) return store.SetInt(entry.key, *i);
  if (const float* f = std::get_if<float>(&entry.value)) return store.SetFloat(entry.key, *f);
  return store.SetString(entry.key, std::get<std::string>(entry.value));
}

void ExpectHolds(const PreferenceStore& store, const Entry& entry) {
  SCOPED_TRACE("key '" + entry.key + "'");
  ASSERT_TRUE(store.HasKey(entry.key));
  if (const int* i = std::get_if<int>(&entry.value)) {
    EXPECT_EQ(store.GetInt(entry.key, 99), *i);
  } else if (const float* f = std::get_if<float>(&entry.value)) {
    const float read = store.GetFloat(entry.key, 99.f);
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(read));
    } else {
      EXPECT_EQ(read, *f);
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

TEST_F(PreferenceStoreTest, KeyKeepsTheKindItWasLastWrittenWith) {
  enum Kind { Int, Float, String };
  const auto write = [](PreferenceStore& store, Kind kind) {
    switch (kind) {
      case Int: return store.SetInt("key", 3);
      case Float: return store.SetFloat("key", 3.f);
      case String: return store.SetString("key", "3");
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
      check(*OpenStore(), second);
      fs::remove_all(dir_);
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
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(acks[0]);
      auto store = PreferenceStore::Open(dir_);
      if (!store) _exit(2);
      for (int i = 0;; ++i) {
        const std::string key = fmt::format("r{}-{}", round, i);
        bool done = false;
        switch (i % 3) {
          case 0: done = store->SetInt(key, i); break;
          case 1: done = store->SetFloat(key, static_cast<float>(i) + 0.25f); break;
          default: done = store->SetString(key, fmt::format("value {}", i)); break;
        }
        // One key rewritten all the time, each time with a kind other than the last.
        done = done && (i % 2 == 0 ? store->SetInt("latest", i) : store->SetString("latest", std::to_string(i)));
        if (!done) _exit(3);
        if (write(acks[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
      }
    }
    close(acks[1]);
    const int killAfter = 200 + 150 * round;
    int acknowledged = -1;
    int received = 0;
    int index = 0;
    while (read(acks[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
      ASSERT_EQ(index, acknowledged + 1);
      acknowledged = index;
      if (++received == killAfter) kill(child, SIGKILL);
    }
    close(acks[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
    ASSERT_GE(acknowledged, killAfter - 1);

    auto store = OpenStore();
    for (int i = 0; i <= acknowledged; ++i) {
      const std::string key = fmt::format("r{}-{}", round, i);
      switch (i % 3) {
        case 0: ASSERT_EQ(store->GetInt(key, -1), i) << key; break;
        case 1: ASSERT_EQ(store->GetFloat(key, -1.f), static_cast<float>(i) + 0.25f) << key; break;
        default: ASSERT_EQ(store->GetString(key), fmt::format("value {}", i)) << key; break;
      }
    }
    // The last acknowledged value of "latest", or the one the writer was killed after.
    const int latest = store->GetInt("latest", -1) >= 0 ? store->GetInt("latest")
                                                         : std::stoi(store->GetString("latest", "-1"));
    EXPECT_TRUE(latest == acknowledged || latest == acknowledged + 1) << latest << " vs " << acknowledged;
    EXPECT_FALSE(Console::Contains("moved it aside"));
  }
}

struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* problem;  // what the console must say was wrong
};

TEST_F(PreferenceStoreTest, BadStoreFileIsMovedAsideAndAFreshStoreStarts) {
  const std::vector<BadFile> cases = {
      {"garbage bytes",
       [](const fs::path& file) {
         WriteBytes(file, "this was never a database, just some bytes left by something else\n");
         WriteBytes(fs::path(file) += "-wal", "a log that belongs to the garbage");
       },
       "is not a readable database"},
      {"another program's database",
       [](const fs::path& file) {
         RunSql(file, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
       },
       "holds another schema"},
      {"our table under a foreign application id",
       [](const fs::path& file) {
         RunSql(file, "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT, value);");
       },
       "holds another schema"},
      {"a later schema version",
       [](const fs::path& file) {
         {
           auto store = PreferenceStore::Open(file.parent_path());
           ASSERT_TRUE(store->SetInt("Cash", 1000));
         }
         RunSql(file, "PRAGMA user_version=2;");
       },
       "has schema version 2"},
      {"damaged pages",
       [](const fs::path& file) {
         {
           auto store = PreferenceStore::Open(file.parent_path());
           for (int i = 0; i < 2000; ++i) ASSERT_TRUE(store->SetString(fmt::format("key {}", i), "some value"));
         }
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 4096u * 4);
         for (std::size_t i = 4096 * 2; i < 4096 * 3; ++i) bytes[i] = static_cast<char>(i * 7);
         WriteBytes(file, bytes);
       },
       "fails the integrity check"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    fs::create_directories(dir_);
    Console::Clear();
    bad.make(StoreFile());
    const std::string before = ReadBytes(StoreFile());
    const bool hadLog = fs::exists(fs::path(StoreFile()) += "-wal");
    const std::string logBefore = hadLog ? ReadBytes(fs::path(StoreFile()) += "-wal") : "";

    {
      auto store = OpenStore();
      ASSERT_NE(store, nullptr);
      EXPECT_FALSE(store->HasKey("Cash"));
      EXPECT_TRUE(store->SetInt("Cash", 5));
    }
    const auto moved = FilesStartingWith(dir_, "preferences.sqlite.corrupt-");
    ASSERT_FALSE(moved.empty());
    const fs::path aside = moved.front();
    EXPECT_EQ(ReadBytes(aside), before);
    if (hadLog) {
      EXPECT_EQ(ReadBytes(fs::path(aside) += "-wal"), logBefore);
    }

    const auto lines = Console::Lines();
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
    fs::remove_all(dir_);
  }
}

TEST_F(PreferenceStoreTest, StoresMovedAsideInTheSameSecondKeepDistinctNames) {
  WriteBytes(StoreFile(), "first garbage");
  OpenStore().reset();
  fs::remove(StoreFile());
  fs::remove(fs::path(StoreFile()) += "-wal");
  fs::remove(fs::path(StoreFile()) += "-shm");
  WriteBytes(StoreFile(), "second garbage");
  OpenStore().reset();
  std::vector<std::string> contents;
  for (const auto& path : FilesStartingWith(dir_, "preferences.sqlite.corrupt-")) {
    contents.push_back(ReadBytes(path));
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(PreferenceStoreTest, FailedWriteIsLoggedReportedAndLeavesTheOldValue) {
  PreferenceStore::Options options;
  options.busyTimeout = std::chrono::milliseconds(0);
  auto store = PreferenceStore::Open(dir_, options);
  ASSERT_TRUE(store->SetInt("Cash", 100));
  ASSERT_TRUE(store->SetString("name", "before"));

  // Another connection holds the write lock, as another process would.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Console::Clear();
  EXPECT_FALSE(store->SetInt("Cash", 200));
  EXPECT_FALSE(store->SetString("name", "after"));
  EXPECT_FALSE(store->DeleteKey("Cash"));
  EXPECT_FALSE(store->DeleteAll());
  EXPECT_EQ(store->GetInt("Cash"), 100);
  EXPECT_EQ(store->GetString("name"), "before");
  EXPECT_FALSE(store->SetInt("new key", 1));
  EXPECT_FALSE(store->HasKey("new key"));
  ASSERT_FALSE(Console::Lines().empty());
  EXPECT_EQ(Console::Lines().front().level, LogLevel::Error);
  EXPECT_TRUE(Console::Contains("could not write 'Cash'"));
  EXPECT_TRUE(Console::Contains(StoreFile().string()));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(store->SetInt("Cash", 300));
  store.reset();
  EXPECT_EQ(OpenStore()->GetInt("Cash"), 300);
}

TEST_F(PreferenceStoreTest, UnusableDirectoryGivesNoStoreAndSaysWhy) {
  WriteBytes(dir_ / "a file", "not a directory");
  EXPECT_EQ(PreferenceStore::Open(dir_ / "a file" / "inside"), nullptr);
  EXPECT_TRUE(Console::Contains((dir_ / "a file").string()));
}

TEST_F(PreferenceStoreTest, CurrentStoreIsTheOneSetUntilItCloses) {
  EXPECT_EQ(PreferenceStore::Current(), nullptr);
  auto store = OpenStore();
  PreferenceStore::SetCurrent(store.get());
  EXPECT_EQ(PreferenceStore::Current(), store.get());
  store.reset();
  EXPECT_EQ(PreferenceStore::Current(), nullptr);
}

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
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
  ScopedEnvironment home("HOME", dir_.string());
  struct Case {
    std::optional<std::string> xdg;
    fs::path expected;
  };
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
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

}  // namespace
}  // namespace engine

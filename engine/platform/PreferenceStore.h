#pragma once
// The platform's preference store: a persistent map from string keys to integers, floats
// and strings, kept in one SQLite file in the game's data directory.
//
// Every write is its own committed transaction, so a process killed at any moment keeps
// every write that had been acknowledged. A key keeps the kind it was last written with:
// reading it as another kind gives the caller's default, and writing it with another kind
// replaces it. Reads come from an in-memory copy loaded at open and updated only after a
// write has been committed, so they never touch the disk.
//
// A store file that cannot be opened, is not a database, fails SQLite's quick check or holds
// another schema is moved aside under a timestamped name (with its -wal and -shm files) and a
// fresh store starts; the console says which file and what was wrong.
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Where the game keeps its files: $XDG_DATA_HOME/quarrowen/, or ~/.local/share/quarrowen/
// when XDG_DATA_HOME is unset or empty. Created when missing; an empty path when it cannot
// be found or created (logged).
std::filesystem::path DefaultDataDirectory();

// What a committed write survives.
enum class PreferenceDurability : std::int32_t {
  // A crash or kill of the game's process (WAL with synchronous=NORMAL). A power cut or an
  // operating-system crash may roll back the last writes, never corrupt the file.
  ProcessCrash = 0,
  // Also a power cut (synchronous=FULL: the log is synced on every commit, about ten times
  // slower per write).
  PowerLoss = 1,
};

class PreferenceStore {
 public:
  struct Options {
    std::string fileName = "preferences.sqlite";
    PreferenceDurability durability = PreferenceDurability::ProcessCrash;
    // How long a write waits for another connection's write lock before it fails.
    std::chrono::milliseconds busyTimeout{1000};
  };

  // Opens (or creates) the store in `directory`, creating the directory when missing. A bad
  // store file is moved aside and a fresh one started. Null only when no store can be
  // created there at all (logged as an error).
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& directory);
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& directory,
                                               const Options& options);

  // The process-wide store the application opened; null until set. A store that is
  // destroyed while current stops being current.
  static void SetCurrent(PreferenceStore* store);
  static PreferenceStore* Current();

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  ~PreferenceStore();

  // Writes return true once the write is committed; a failed write (disk full, read-only
  // file, locked by another process) is logged, returns false and leaves the key as it was.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  // The stored value, or `defaultValue` when the key is absent or holds another kind.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  // True when the key is gone afterwards (also when it was never there).
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  const std::filesystem::path& FilePath() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  PreferenceStore(std::filesystem::path path, sqlite3* db);

  bool Write(std::string_view key, Value value);
  bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
  template <typename T>
  const T* Find(std::string_view key) const;

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  Cache cache_;
};

}  // namespace engine

#pragma once
// The platform's preference store: a persistent map from string keys to integers, floats
// and strings, kept in one SQLite file in the game's data directory.
//
// Every write is its own committed transaction, so a process killed at any moment keeps
// every write that had been acknowledged; WriteTogether() makes several writes one
// transaction. A key keeps the kind it was last written with: reading it as another kind gives
// the caller's default, and writing it with another kind replaces it. Reads come from an
// in-memory copy loaded at open and changed by every write, so they never touch the disk.
//
// Only a file that SQLite finds is not a database or is damaged, or one that holds another
// program's tables, is moved aside under a timestamped name (with its -wal and -shm files) for
// a fresh store to start; the console says which file and what was wrong. A store that cannot
// be used for another reason (in use by another program past the busy timeout, not readable
// by this user, a full disk, a later schema version) is left exactly as it is: the game plays
// on with what could be read, nothing is saved, and the console says so with the file's path.
// A write that fails later (a full disk mid-game) is reported the same way and stops saving
// for the rest of the run, so the file keeps a state it really had and never a mix.
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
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
    // How long opening and each write wait for another connection's write lock.
    std::chrono::milliseconds busyTimeout{3000};
  };

  // Opens (or creates) the store in `directory`, creating the directory when missing. A
  // damaged store file is moved aside and a fresh one started. Never null: a store that cannot
  // be saved to is still returned, holding what could be read, with Saving() false.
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

  // Whether writes reach the file; false after a problem at open or a failed write.
  bool Saving() const { return db_ != nullptr; }
  // Why nothing is saved, naming the file; empty while saving.
  const std::string& Problem() const { return problem_; }
  // The same in a few words for the player ("the save file is in use by another program"):
  // no path and no database detail. Empty while saving.
  const std::string& Reason() const { return reason_; }

  // Every write changes the in-memory copy; it returns true once it is also committed to the
  // file. A failed write (disk full, read-only file, locked by another program) is logged and
  // returns false, and from then on nothing is saved.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  // The stored value, or `defaultValue` when the key is absent or holds another kind.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Adds `delta` to the integer stored under `key` (0 when absent or of another kind),
  // stopping at the ends of the 32-bit integers. The file's value is read and written in one
  // transaction, so adds by another store on the same file are never overwritten.
  struct Sum {
    int before = 0;
    int after = 0;
    bool saved = false;
  };
  Sum AddInt(std::string_view key, int delta);

  // Runs `writes` (calls on this store) as one transaction: the file gets all of them or none.
  // The in-memory copy takes each write at once. Calls inside another WriteTogether join it.
  // True when the transaction was committed.
  bool WriteTogether(const std::function<void()>& writes);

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

  PreferenceStore(std::filesystem::path path, sqlite3* db, Cache cache);

  static bool Load(sqlite3* db, const std::filesystem::path& path, Cache& cache);
  bool PrepareStatements();
  void Remember(std::string_view key, Value value);
  bool Write(std::string_view key, const Value& value);
  // Runs a statement that changes the file; on failure reports it and stops saving (at the
  // end of the transaction when one is open).
  bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
  void StopSaving(std::string reason);
  template <typename T>
  const T* Find(std::string_view key) const;

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  std::string problem_;
  std::string reason_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  Cache cache_;
  int transactionDepth_ = 0;
  std::string transactionFailure_;  // why the open transaction must roll back
};

}  // namespace engine

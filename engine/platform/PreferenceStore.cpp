#include "engine/platform/PreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Written into the file header so that a store is told apart from any other SQLite file.
constexpr int kApplicationId = 0x51524F57;  // "QROW"
constexpr int kSchemaVersion = 1;

constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindFloat = "float";
constexpr std::string_view kKindString = "string";

PreferenceStore* g_current = nullptr;

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
}

StatementPtr Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return StatementPtr(statement);
}

// Runs a statement without parameters and hands each row to `row`; false on any error.
template <typename RowFn>
bool Query(sqlite3* db, std::string_view sql, RowFn&& row) {
  StatementPtr statement = Prepare(db, sql);
  if (!statement) return false;
  for (;;) {
    int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) return false;
    row(statement.get());
  }
}

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Problem(sqlite3* db, std::string_view what) {
  return fmt::format("{} ({})", what, sqlite3_errmsg(db));
}

// Checks the file at `path` and readies it for use; an empty `problem` on success.
DbPtr OpenChecked(const std::filesystem::path& path, const PreferenceStore::Options& options,
                  std::string& problem) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) {
    problem = fmt::format("cannot be opened ({})", raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, static_cast<int>(options.busyTimeout.count()));
  // While the file is only being looked at, closing must not fold its log into it: a file
  // that is moved aside keeps the bytes it had.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  int schemaObjects = 0;
  if (!Query(raw, "SELECT count(*) FROM sqlite_schema",
             [&](sqlite3_stmt* s) { schemaObjects = sqlite3_column_int(s, 0); })) {
    problem = Problem(raw, "is not a readable database");
    return nullptr;
  }
  std::vector<std::string> checkRows;
  if (!Query(raw, "PRAGMA quick_check",
             [&](sqlite3_stmt* s) { checkRows.emplace_back(ColumnText(s, 0)); })) {
    problem = Problem(raw, "fails the integrity check");
    return nullptr;
  }
  if (checkRows.size() != 1 || checkRows.front() != "ok") {
    problem = fmt::format("fails the integrity check ({})",
                          checkRows.empty() ? std::string("no result") : checkRows.front());
    return nullptr;
  }

  int applicationId = 0;
  int userVersion = 0;
  Query(raw, "PRAGMA application_id", [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int(s, 0); });
  Query(raw, "PRAGMA user_version", [&](sqlite3_stmt* s) { userVersion = sqlite3_column_int(s, 0); });
  const bool fresh = schemaObjects == 0 && applicationId == 0 && userVersion == 0;
  if (!fresh) {
    if (applicationId != kApplicationId) {
      problem = fmt::format("holds another schema (application id {:#x}, expected {:#x})",
                            static_cast<unsigned>(applicationId), static_cast<unsigned>(kApplicationId));
      return nullptr;
    }
    if (userVersion != kSchemaVersion) {
      problem = fmt::format("has schema version {}, expected {}", userVersion, kSchemaVersion);
      return nullptr;
    }
    std::vector<std::string> columns;
    Query(raw, "PRAGMA table_info(preferences)",
          [&](sqlite3_stmt* s) { columns.emplace_back(ColumnText(s, 1)); });
    if (columns != std::vector<std::string>{"key", "kind", "value"}) {
      problem = "holds another schema (no table preferences(key, kind, value))";
      return nullptr;
    }
  }

  const bool readOnly = sqlite3_db_readonly(raw, "main") == 1;
  if (!readOnly) {
    std::string journalMode;
    Query(raw, "PRAGMA journal_mode=WAL",
          [&](sqlite3_stmt* s) { journalMode = std::string(ColumnText(s, 0)); });
    if (journalMode != "wal") {
      problem = Problem(raw, fmt::format("cannot use a write-ahead log (journal mode '{}')", journalMode));
      return nullptr;
    }
  }
  // WAL with synchronous=NORMAL: a commit is in the log (in the operating system's hands)
  // before the write returns, so killing the process loses nothing acknowledged; only a
  // power cut may roll back the last commits. Measured on this kind of machine: ~16 us a
  // write against ~170 us with FULL, which syncs the log on every commit.
  const char* synchronous = options.durability == PreferenceDurability::PowerLoss
                                ? "PRAGMA synchronous=FULL"
                                : "PRAGMA synchronous=NORMAL";
  if (!Exec(raw, synchronous)) {
    problem = Problem(raw, "rejects its settings");
    return nullptr;
  }
  if (fresh && !readOnly) {
    const std::string create = fmt::format(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL"
        " CHECK (kind IN ('int', 'float', 'string')), value) WITHOUT ROWID;"
        "PRAGMA application_id={};"
        "PRAGMA user_version={};"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
    if (!Exec(raw, create.c_str())) {
      problem = Problem(raw, "cannot be given the store's table");
      Exec(raw, "ROLLBACK");
      return nullptr;
    }
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (readOnly) LogWarning("preference store {} is read-only: changes will not be kept", path.string());
  return db;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

// Moves the store file and its -wal and -shm companions to one free timestamped name.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo, std::string& error) {
  const std::string stem = ".corrupt-" + Timestamp();
  movedTo = WithSuffix(path, stem);
  for (int n = 2; Exists(movedTo) || Exists(WithSuffix(movedTo, "-wal")); ++n) {
    movedTo = WithSuffix(path, fmt::format("{}-{}", stem, n));
  }
  for (std::string_view companion : {"", "-wal", "-shm"}) {
    const auto from = WithSuffix(path, companion);
    if (!Exists(from)) continue;
    std::error_code code;
    std::filesystem::rename(from, WithSuffix(movedTo, companion), code);
    if (code) {
      error = fmt::format("cannot move {} aside: {}", from.string(), code.message());
      return false;
    }
  }
  return true;
}

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  std::filesystem::path base;
  // Relative values are not valid for XDG_DATA_HOME and are ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else {
    const auto home = HomeDirectory();
    if (home.empty()) {
      LogError("no data directory: neither XDG_DATA_HOME nor a home directory is known");
      return {};
    }
    base = home / ".local" / "share";
  }
  auto directory = base / "quarrowen" / "";
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    LogError("cannot create the data directory {}: {}", directory.string(), error.message());
    return {};
  }
  return directory;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& directory) {
  return Open(directory, Options{});
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& directory,
                                                       const Options& options) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    LogError("preference store: cannot create the directory {}: {}", directory.string(), error.message());
    return nullptr;
  }
  const auto path = directory / options.fileName;
  std::string problem;
  DbPtr db = OpenChecked(path, options, problem);
  if (!db) {
    std::filesystem::path movedTo;
    std::string moveError;
    if (!MoveAside(path, movedTo, moveError)) {
      LogError("preference store {} {}; {}; no store is open", path.string(), problem, moveError);
      return nullptr;
    }
    LogWarning("preference store {} {}; moved it aside to {} and started a fresh store",
               path.string(), problem, movedTo.string());
    std::string freshProblem;
    db = OpenChecked(path, options, freshProblem);
    if (!db) {
      LogError("preference store {}: a fresh store {}; no store is open", path.string(), freshProblem);
      return nullptr;
    }
  }

  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, db.release()));
  store->upsert_ = Prepare(store->db_,
                           "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3)"
                           " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value")
                       .release();
  store->delete_ = Prepare(store->db_, "DELETE FROM preferences WHERE key = ?1").release();
  store->deleteAll_ = Prepare(store->db_, "DELETE FROM preferences").release();
  if (!store->upsert_ || !store->delete_ || !store->deleteAll_) {
    LogError("preference store {}: cannot prepare its statements ({})", path.string(),
             sqlite3_errmsg(store->db_));
    return nullptr;
  }

  const bool loaded = Query(store->db_, "SELECT key, kind, value FROM preferences", [&](sqlite3_stmt* s) {
    std::string key(ColumnText(s, 0));
    const std::string_view kind = ColumnText(s, 1);
    const int type = sqlite3_column_type(s, 2);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(s, 2);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        store->cache_.emplace(std::move(key), static_cast<int>(value));
        return;
      }
    } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      store->cache_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
      return;
    } else if (kind == kKindFloat && type == SQLITE_NULL) {
      // SQLite keeps a NaN as NULL.
      store->cache_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
      return;
    } else if (kind == kKindString && type == SQLITE_TEXT) {
      store->cache_.emplace(std::move(key), std::string(ColumnText(s, 2)));
      return;
    }
    LogWarning("preference store {}: key '{}' holds a value that is not a valid {}; it reads as absent"
               " until written again",
               path.string(), key, kind);
  });
  if (!loaded) {
    LogError("preference store {}: cannot read its entries ({})", path.string(), sqlite3_errmsg(store->db_));
    return nullptr;
  }
  return store;
}

PreferenceStore::PreferenceStore(std::filesystem::path path, sqlite3* db)
    : path_(std::move(path)), db_(db) {}

PreferenceStore::~PreferenceStore() {
  if (g_current == this) g_current = nullptr;
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  sqlite3_close_v2(db_);
}

void PreferenceStore::SetCurrent(PreferenceStore* store) { g_current = store; }

PreferenceStore* PreferenceStore::Current() { return g_current; }

bool PreferenceStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
  const int rc = sqlite3_step(statement);
  const bool done = rc == SQLITE_DONE;
  if (!done) {
    LogError("preference store {}: could not {} '{}': {}", path_.string(), what, key, sqlite3_errmsg(db_));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

bool PreferenceStore::Write(std::string_view key, Value value) {
  BindText(upsert_, 1, key);
  if (const int* i = std::get_if<int>(&value)) {
    BindText(upsert_, 2, kKindInt);
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    BindText(upsert_, 2, kKindFloat);
    sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    BindText(upsert_, 2, kKindString);
    BindText(upsert_, 3, std::get<std::string>(value));
  }
  if (!Run(upsert_, "write", key)) return false;
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second = std::move(value);
  } else {
    cache_.emplace(std::string(key), std::move(value));
  }
  return true;
}

bool PreferenceStore::SetInt(std::string_view key, int value) { return Write(key, value); }

bool PreferenceStore::SetFloat(std::string_view key, float value) { return Write(key, value); }

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, std::string(value));
}

template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

bool PreferenceStore::DeleteKey(std::string_view key) {
  BindText(delete_, 1, key);
  if (!Run(delete_, "delete", key)) return false;
  if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
  return true;
}

bool PreferenceStore::DeleteAll() {
  if (!Run(deleteAll_, "delete", "every key")) return false;
  cache_.clear();
  return true;
}

}  // namespace engine

/*
 * Keeps typed settings in a memory cache and mirrors each change into an SQLite file. Open checks
 * the file, fills the cache from it and prepares the statements; a damaged or foreign file is
 * moved aside and replaced once. From then on the getters answer from the cache, while writes
 * change the cache first and then go through Run to the file. When saving fails, the connection is
 * closed and db_ becomes null, which the writing methods take as the sign to work in memory alone.
 * WriteTogether groups writes into one transaction, and a failure inside it is held until the
 * group ends.
 */
#include "engine/platform/PreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Written into the file header so that a store is told apart from any other SQLite file.
constexpr int kApplicationId = 0x51524F57;  // "QROW"
// OpenChecked refuses any other number and leaves such a file alone, so raising this without code
// that reads version 1 would stop existing stores from loading.
constexpr int kSchemaVersion = 1;

// These words are stored in every row and repeated in the CHECK of the CREATE TABLE statement; the
// two must stay the same.
constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindFloat = "float";
constexpr std::string_view kKindString = "string";

// Not owned: SetCurrent stores the pointer and the store's destructor clears it.
PreferenceStore* g_current = nullptr;

// The _v2 close accepts null and, if statements are still open, puts off the real close until they
// are finalized.
struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// The view points into SQLite's own memory and ends with the next step, reset or finalize, so
// callers copy what they keep. NULL reads as empty text.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view need not outlive this call.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8);
}

StatementPtr Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  // The length is passed because a string_view need not end in a zero byte. The persistent flag
  // tells SQLite that the statement may be kept for long.
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return StatementPtr(statement);
}

// Runs a statement without parameters and hands each row to `row`; SQLite's result code
// (SQLITE_OK once every row is read).
template <typename RowFn>
int Query(sqlite3* db, std::string_view sql, RowFn&& row) {
  StatementPtr statement = Prepare(db, sql);
  if (!statement) return sqlite3_errcode(db);
  for (;;) {
    int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (rc != SQLITE_ROW) return rc;
    row(statement.get());
  }
}

// Runs several statements separated by semicolons and stops at the first that fails, which can
// leave a transaction open for the caller to roll back.
bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Problem(sqlite3* db, std::string_view what) {
  return fmt::format("{} ({})", what, sqlite3_errmsg(db));
}

// A problem without the bracketed details ("cannot be opened (unable to open database
// file)" is "cannot be opened"), for the player.
std::string InFewWords(std::string_view problem) {
  std::string words;
  // A depth rather than a flag, because brackets nest: "holds another schema (no table
  // preferences(key, kind, value))" reaches depth 2 and comes out as "holds another schema".
  int depth = 0;
  for (const char c : problem) {
    if (c == '(') ++depth;
    if (depth == 0) words += c;
    if (c == ')' && depth > 0) --depth;
  }
  std::string collapsed;
  for (const char c : words) {
    // Cutting out a bracket leaves the spaces on both sides of it; runs become one space and
    // leading ones go.
    if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed += c;
  }
  while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

// Only these say that the bytes of the file cannot be trusted; every other failure (busy,
// no permission, disk full, input/output) says nothing about what the file holds.
bool IsDamage(int rc) {
  // The connection reports extended codes, whose low byte is the primary code: SQLITE_CORRUPT_VTAB
  // is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// With moveAside set, Open may rename the file and start a new one; otherwise the file stays where
// it is.
struct OpenProblem {
  std::string text;  // empty: no problem
  bool moveAside = false;
};

// Why the file cannot be used, from the failure SQLite reported while `doing`.
OpenProblem Failure(sqlite3* db, int rc, std::string_view doing) {
  // Without a connection there is no message to ask for, so the text comes from the code alone.
  // `doing` is a participle that completes "cannot be ...", such as "opened" or "read".
  const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (IsDamage(rc)) return {fmt::format("is not a readable database ({})", message), true};
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {fmt::format("is in use by another program ({})", message)};
    case SQLITE_FULL:
      return {fmt::format("cannot be written: the disk is full ({})", message)};
    default:
      return {fmt::format("cannot be {} ({})", doing, message)};
  }
}

// What opening the file came to: a connection ready for writing, or the problem, and in both
// cases the entries that could be read.
struct Opening {
  DbPtr db;
  OpenProblem problem;
};

// Checks the file at `path`, reads its entries through `load` and readies it for writing.
Opening OpenChecked(const std::filesystem::path& path, const PreferenceStore::Options& options,
                    const std::function<bool(sqlite3*)>& load) {
  Opening opening;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // A failed open usually still yields a handle that has to be closed, so it gets its owner before
  // the result is looked at.
  DbPtr db(raw);
  if (rc != SQLITE_OK) {
    opening.problem = Failure(raw, rc, "opened");
    return opening;
  }
  sqlite3_extended_result_codes(raw, 1);
  // Waits this many milliseconds for another connection's lock before a statement fails with
  // SQLITE_BUSY.
  sqlite3_busy_timeout(raw, static_cast<int>(options.busyTimeout.count()));
  // While the file is only being looked at, closing must not fold its log into it: a file
  // that is moved aside or left alone keeps the bytes it had.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Leaves opening.db null, so the local `db` closes the connection on return. The file is
  // therefore closed before Open tries to rename it.
  const auto fail = [&](OpenProblem problem) {
    opening.problem = std::move(problem);
    return std::move(opening);
  };

  // SQLite reads the file only when first asked for something, so a file that is no database shows
  // up here rather than at the open.
  int schemaObjects = 0;
  rc = Query(raw, "SELECT count(*) FROM sqlite_schema",
             [&](sqlite3_stmt* s) { schemaObjects = sqlite3_column_int(s, 0); });
  if (rc != SQLITE_OK) return fail(Failure(raw, rc, "read"));
  std::vector<std::string> checkRows;
  rc = Query(raw, "PRAGMA quick_check",
             [&](sqlite3_stmt* s) { checkRows.emplace_back(ColumnText(s, 0)); });
  if (rc != SQLITE_OK) {
    OpenProblem problem = Failure(raw, rc, "checked");
    if (problem.moveAside) problem.text = Problem(raw, "fails the integrity check");
    return fail(std::move(problem));
  }
  // A sound file gives exactly one row, "ok"; otherwise the rows describe what was found, and the
  // first goes into the message.
  if (checkRows.size() != 1 || checkRows.front() != "ok") {
    return fail({fmt::format("fails the integrity check ({})",
                             checkRows.empty() ? std::string("no result") : checkRows.front()),
                 true});
  }

  int applicationId = 0;
  int userVersion = 0;
  Query(raw, "PRAGMA application_id",
        [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int(s, 0); });
  Query(raw, "PRAGMA user_version",
        [&](sqlite3_stmt* s) { userVersion = sqlite3_column_int(s, 0); });
  // True for a file just created or still empty. A file that has tables but application id 0 is
  // not fresh, and goes on to be refused as foreign.
  const bool fresh = schemaObjects == 0 && applicationId == 0 && userVersion == 0;
  if (!fresh) {
    // Another program's tables hold nothing of ours: they are moved aside, not lost.
    if (applicationId != kApplicationId) {
      return fail(
          {fmt::format("holds another schema (application id {:#x}, expected {:#x})",
                       static_cast<unsigned>(applicationId), static_cast<unsigned>(kApplicationId)),
           true});
    }
    // Likely written by a later version of the game: kept for it, untouched.
    if (userVersion != kSchemaVersion) {
      return fail({fmt::format("has schema version {}, expected {}", userVersion, kSchemaVersion)});
    }
    std::vector<std::string> columns;
    // Column 1 of each row is the column's name. A missing table gives no rows, so it fails the
    // same comparison as a table of another shape.
    Query(raw, "PRAGMA table_info(preferences)",
          [&](sqlite3_stmt* s) { columns.emplace_back(ColumnText(s, 1)); });
    if (columns != std::vector<std::string>{"key", "kind", "value"}) {
      return fail({"holds another schema (no table preferences(key, kind, value))", true});
    }
    // Loading comes before every step that needs write access, so a store that cannot be written
    // still hands its entries to the game.
    if (!load(raw)) return fail(Failure(raw, sqlite3_errcode(raw), "read"));
  }

  // From here on the entries are read: what fails only keeps the game from saving.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    return fail({"cannot be written (the file or its folder is read-only)"});
  }
  std::string journalMode;
  rc = Query(raw, "PRAGMA journal_mode=WAL",
             [&](sqlite3_stmt* s) { journalMode = std::string(ColumnText(s, 0)); });
  if (rc != SQLITE_OK) return fail(Failure(raw, rc, "written"));
  if (journalMode != "wal") {
    return fail({Problem(
        raw, fmt::format("cannot use a write-ahead log (journal mode '{}')", journalMode))});
  }
  // WAL with synchronous=NORMAL: a commit is in the log (in the operating system's hands)
  // before the write returns, so killing the process loses nothing acknowledged; only a
  // power cut may roll back the last commits. Measured on this kind of machine: ~16 us a
  // write against ~170 us with FULL, which syncs the log on every commit.
  const char* synchronous = options.durability == PreferenceDurability::PowerLoss
                                ? "PRAGMA synchronous=FULL"
                                : "PRAGMA synchronous=NORMAL";
  if (!Exec(raw, synchronous)) return fail(Failure(raw, sqlite3_errcode(raw), "set up"));
  // Taking the write lock once now waits out another program's write (up to the busy
  // timeout) and finds a store that cannot be written before the game relies on it.
  const std::string ready =
      fresh ? fmt::format(
                  "BEGIN IMMEDIATE;"
                  "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL"
                  " CHECK (kind IN ('int', 'float', 'string')), value) WITHOUT ROWID;"
                  "PRAGMA application_id={};"
                  "PRAGMA user_version={};"
                  "COMMIT;",
                  kApplicationId, kSchemaVersion)
            : std::string("BEGIN IMMEDIATE; COMMIT;");
  if (!Exec(raw, ready.c_str())) {
    // The message is taken before the ROLLBACK, which would replace it with its own result.
    OpenProblem problem = Failure(raw, sqlite3_errcode(raw), "written");
    Exec(raw, "ROLLBACK");
    return fail(std::move(problem));
  }
  // The store is accepted, so the last close may fold the log into the main file again.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  opening.db = std::move(db);
  return opening;
}

// Local time to the second. Two calls within one second give the same text, which is why MoveAside
// also counts.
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
  // symlink_status looks at the link itself, so a link whose target is gone still counts as a name
  // in use.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

// Moves the store file and its -wal and -shm companions to one free timestamped name.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo,
               std::string& error) {
  const std::string stem = ".corrupt-" + Timestamp();
  movedTo = WithSuffix(path, stem);
  // The first name tried has no number, and the next ones end in -2, -3 and so on. A left-over log
  // under the new name also rules it out, since SQLite would take it for this file's.
  for (int n = 2; Exists(movedTo) || Exists(WithSuffix(movedTo, "-wal")); ++n) {
    movedTo = WithSuffix(path, fmt::format("{}-{}", stem, n));
  }
  // The companions take the new name plus their own suffix, because SQLite finds a log by the
  // database's name. Commits still held only in the log stay readable with the moved file.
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

// HOME wins over the user database; an empty HOME counts as unset. An empty path means that
// neither is known.
std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

// Creates the directory if needed and returns it; an empty path means failure, already logged.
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
  // The empty last component gives the path a trailing slash.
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

// Does not report failure with a null pointer: every way out returns a store, and one that cannot
// save has a null db_ with problem_ and reason_ filled in. problem_ is the full text for the log,
// reason_ the short one.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& directory,
                                                       const Options& options) {
  const auto path = directory / options.fileName;
  const auto notSaving = [&](Cache cache, std::string problem, std::string reason) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, nullptr, std::move(cache)));
    store->problem_ = std::move(problem);
    store->reason_ = std::move(reason);
    LogError("{}", store->problem_);
    return store;
  };
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    return notSaving(
        {},
        fmt::format("preference store {}: cannot create the directory {}: {}; the game "
                    "plays on without saving",
                    path.string(), directory.string(), error.message()),
        "its folder cannot be created");
  }
  Cache cache;
  // Also drops a half-read cache when reading fails, so the game sees either all readable entries
  // or none.
  const auto load = [&](sqlite3* db) {
    cache.clear();
    if (Load(db, path, cache)) return true;
    cache.clear();
    return false;
  };
  Opening opening = OpenChecked(path, options, load);
  // One attempt only: if the fresh store fails too, it is not moved aside again and the game goes
  // on without saving.
  if (!opening.db && opening.problem.moveAside) {
    std::filesystem::path movedTo;
    std::string moveError;
    if (!MoveAside(path, movedTo, moveError)) {
      return notSaving({},
                       fmt::format("preference store {} {}; {}; the game plays on without saving",
                                   path.string(), opening.problem.text, moveError),
                       "the save file " + InFewWords(opening.problem.text));
    }
    LogWarning("preference store {} {}; moved it aside to {} and started a fresh store",
               path.string(), opening.problem.text, movedTo.string());
    // Damage may have been found after the entries were loaded, and a fresh file skips `load`, so
    // its own clearing would not run. Without this line the cache would hold entries the new file
    // lacks.
    cache.clear();
    opening = OpenChecked(path, options, load);
    // InFewWords drops the bracketed prefix again, so the short reason stays the same as for a
    // first attempt.
    if (!opening.db) opening.problem.text = "(a fresh store) " + opening.problem.text;
  }
  if (!opening.db) {
    return notSaving(
        std::move(cache),
        fmt::format("preference store {} {}; the game plays on without saving and leaves "
                    "the file as it is",
                    path.string(), opening.problem.text),
        "the save file " + InFewWords(opening.problem.text));
  }
  // release() hands the connection to the store, whose destructor or StopSaving closes it.
  std::unique_ptr<PreferenceStore> store(
      new PreferenceStore(path, opening.db.release(), std::move(cache)));
  if (!store->PrepareStatements()) {
    store->StopSaving(
        fmt::format("cannot prepare its statements ({})", sqlite3_errmsg(store->db_)));
  }
  return store;
}

// Rows whose kind and stored type disagree are skipped with a warning but stay in the file. False
// means that reading broke off, not that a row was skipped.
bool PreferenceStore::Load(sqlite3* db, const std::filesystem::path& path, Cache& cache) {
  const int rc = Query(db, "SELECT key, kind, value FROM preferences", [&](sqlite3_stmt* s) {
    std::string key(ColumnText(s, 0));
    const std::string_view kind = ColumnText(s, 1);
    // The type is asked for before the value is read, since reading may convert the value and
    // leave the type undefined.
    const int type = sqlite3_column_type(s, 2);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(s, 2);
      // SQLite integers have 64 bits: a stored 3000000000 does not fit an int and falls through to
      // the warning instead of being cut down.
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        cache.emplace(std::move(key), static_cast<int>(value));
        return;
      }
    } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      cache.emplace(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
      return;
    } else if (kind == kKindFloat && type == SQLITE_NULL) {
      // SQLite keeps a NaN as NULL.
      cache.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
      return;
    } else if (kind == kKindString && type == SQLITE_TEXT) {
      cache.emplace(std::move(key), std::string(ColumnText(s, 2)));
      return;
    }
    // Each accepted case returns right after moving `key` away, so the key is still whole here.
    LogWarning(
        "preference store {}: key '{}' holds a value that is not a valid {}; it reads as absent"
        " until written again",
        path.string(), key, kind);
  });
  return rc == SQLITE_OK;
}

PreferenceStore::PreferenceStore(std::filesystem::path path, sqlite3* db, Cache cache)
    : path_(std::move(path)), db_(db), cache_(std::move(cache)) {}

// The raw statements belong to the store from here on. If one fails, the others stay set until
// StopSaving or the destructor finalizes them.
bool PreferenceStore::PrepareStatements() {
  select_ = Prepare(db_, "SELECT kind, value FROM preferences WHERE key = ?1").release();
  upsert_ = Prepare(db_,
                    "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3)"
                    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value")
                .release();
  delete_ = Prepare(db_, "DELETE FROM preferences WHERE key = ?1").release();
  deleteAll_ = Prepare(db_, "DELETE FROM preferences").release();
  return select_ && upsert_ && delete_ && deleteAll_;
}

// Finalizing and closing accept null, so this also works after StopSaving. Statements go before
// their connection.
PreferenceStore::~PreferenceStore() {
  if (g_current == this) g_current = nullptr;
  for (sqlite3_stmt* statement : {select_, upsert_, delete_, deleteAll_})
    sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

void PreferenceStore::SetCurrent(PreferenceStore* store) { g_current = store; }

PreferenceStore* PreferenceStore::Current() { return g_current; }

// The first reason stays: later calls find db_ null and return. Callers build `reason` beforehand,
// because closing the connection takes its error message away.
void PreferenceStore::StopSaving(std::string reason) {
  if (db_ == nullptr) return;
  problem_ = fmt::format(
      "preference store {}: {}; the game plays on, and nothing more is saved in this "
      "run (the file keeps what it held before)",
      path_.string(), reason);
  reason_ = "the save file stopped taking writes";
  LogError("{}", problem_);
  // Set to null so that the destructor does not finalize them a second time.
  for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Steps a statement whose parameters the caller has bound, then leaves it ready for the next
// binding. True inside a transaction means only that the statement ran; the commit can still fail.
bool PreferenceStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
  if (db_ == nullptr || !transactionFailure_.empty()) {
    sqlite3_clear_bindings(statement);
    return false;
  }
  const int rc = sqlite3_step(statement);
  const bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
  std::string failure;
  if (!done) failure = fmt::format("could not {} '{}': {}", what, key, sqlite3_errmsg(db_));
  // A statement that was stepped must be reset before it can be bound again, and the reset also
  // ends its hold on the database.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (!done) {
    // Inside a transaction SQLite may already have rolled it back: no later statement of it
    // may run on its own.
    if (transactionDepth_ > 0) {
      // Kept for the end of WriteTogether. If the second of three writes fails, the third is
      // skipped here and the first is rolled back with the rest.
      transactionFailure_ = std::move(failure);
    } else {
      StopSaving(std::move(failure));
    }
  }
  return done;
}

// Builds a std::string for the key just when the key is new.
void PreferenceStore::Remember(std::string_view key, Value value) {
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second = std::move(value);
  } else {
    cache_.emplace(std::string(key), std::move(value));
  }
}

// Memory changes first and keeps the new value even if the file does not take it; the result
// speaks of the file alone.
bool PreferenceStore::Write(std::string_view key, const Value& value) {
  Remember(key, value);
  if (db_ == nullptr) return false;
  BindText(upsert_, 1, key);
  if (const int* i = std::get_if<int>(&value)) {
    BindText(upsert_, 2, kKindInt);
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    BindText(upsert_, 2, kKindFloat);
    // Widening a float to double is exact, so Load gets the same float back. A NaN is stored as
    // NULL, which Load turns into NaN again.
    sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    BindText(upsert_, 2, kKindString);
    BindText(upsert_, 3, std::get<std::string>(value));
  }
  return Run(upsert_, "write", key);
}

bool PreferenceStore::SetInt(std::string_view key, int value) { return Write(key, value); }

bool PreferenceStore::SetFloat(std::string_view key, float value) { return Write(key, value); }

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, std::string(value));
}

// Reads and writes under one write lock, so no other connection can slip in between: two stores
// adding 5 and 3 to a stored 10 end at 18. A missing key or one of another kind counts as 0.
PreferenceStore::Sum PreferenceStore::AddInt(std::string_view key, int delta) {
  Sum sum;
  // Used when there is no file to ask or the read fails.
  sum.before = GetInt(key);
  const auto add = [&] {
    if (db_ != nullptr) {
      // The file's value, not the copy in memory: another store may have added since.
      BindText(select_, 1, key);
      int before = 0;
      const int rc = sqlite3_step(select_);
      if (rc == SQLITE_ROW && ColumnText(select_, 0) == kKindInt &&
          sqlite3_column_type(select_, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 stored = sqlite3_column_int64(select_, 1);
        if (stored >= std::numeric_limits<int>::min() &&
            stored <= std::numeric_limits<int>::max()) {
          before = static_cast<int>(stored);
        }
      }
      sqlite3_reset(select_);
      sqlite3_clear_bindings(select_);
      // This runs inside the transaction opened by WriteTogether. Noting the failure makes Run
      // skip the write below, and the group is rolled back, while memory still gets the sum.
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        transactionFailure_ = fmt::format("could not read '{}': {}", key, sqlite3_errmsg(db_));
      } else {
        sum.before = before;
      }
    }
    // Added in 64 bits and then held to the int range: 2147483647 + 1 gives 2147483648, stored as
    // 2147483647 rather than overflowing.
    const std::int64_t total = std::int64_t{sum.before} + delta;
    sum.after = static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    Write(key, sum.after);
  };
  sum.saved = WriteTogether(add);
  return sum;
}

// A nested call joins the outer transaction, so its true says only that nothing has failed so far.
// The outermost call commits, and its result tells whether the group was kept.
bool PreferenceStore::WriteTogether(const std::function<void()>& writes) {
  if (transactionDepth_ > 0 || db_ == nullptr) {
    writes();
    return db_ != nullptr && transactionFailure_.empty();
  }
  // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
  // halfway through the group. On failure the writes still run, but reach memory only.
  if (!Exec(db_, "BEGIN IMMEDIATE")) {
    StopSaving(fmt::format("could not start a transaction: {}", sqlite3_errmsg(db_)));
    writes();
    return false;
  }
  ++transactionDepth_;
  struct Close {
    PreferenceStore& store;
    ~Close() {
      --store.transactionDepth_;
      // Taking the text out also empties the member, which would otherwise make Run refuse later
      // writes.
      std::string failure = std::exchange(store.transactionFailure_, {});
      if (failure.empty() && Exec(store.db_, "COMMIT")) return;
      if (failure.empty()) failure = fmt::format("could not commit: {}", sqlite3_errmsg(store.db_));
      // The result is ignored because SQLite may already have rolled back by itself. Memory keeps
      // the values; only the file goes back.
      Exec(store.db_, "ROLLBACK");
      store.StopSaving(std::move(failure) + "; none of the writes made together was kept");
    }
  };
  {
    Close close{*this};
    writes();
  }
  return db_ != nullptr;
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

// True whatever the type, so a key can exist while the getter of another type returns its default.
bool PreferenceStore::HasKey(std::string_view key) const {
  return cache_.find(key) != cache_.end();
}

// Deleting a key the file does not hold still succeeds, since a DELETE that matches no rows is no
// error.
bool PreferenceStore::DeleteKey(std::string_view key) {
  if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
  if (db_ == nullptr) return false;
  BindText(delete_, 1, key);
  return Run(delete_, "delete", key);
}

// Also removes the rows that Load skipped as invalid. "every key" merely fills the place of the
// key in a failure message.
bool PreferenceStore::DeleteAll() {
  cache_.clear();
  return db_ != nullptr && Run(deleteAll_, "delete", "every key");
}

}  // namespace engine

/*
 * Stores the player's cash, progress and settings under keys that a content file names. Loading
 * reads the key record, refuses keys that could collide and marks the record loaded; single writes
 * then pass through Writable, which refuses them until that mark is set and a store is open. Reads
 * skip this gate and give an empty, zero or false value when no store is open. The current store
 * is looked up on each call, not kept.
 */
#include "game/state/SharedPref.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"

namespace game {
namespace {

using Pointer = ContentFile::Pointer;

// Whether `key` is `prefix` followed by one or more decimal digits.
bool IsItemKeyOf(std::string_view key, std::string_view prefix) {
  // The length test matters because all_of is true for an empty range: with the prefix "Level",
  // "Level" is rejected, "Level12" accepted and "Level1a" rejected.
  if (key.size() <= prefix.size() || !key.starts_with(prefix)) return false;
  const std::string_view digits = key.substr(prefix.size());
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string ItemKey(std::string_view prefixKey, int number) {
  return fmt::format("{}{}", prefixKey, number);
}

// Ties a JSON field name to the two members that hold its key, so that reading, checking and
// copying can loop over one table.
struct SharedPref::SharedVariables::Field {
  std::string_view name;
  std::string SharedVariables::*authored;
  std::string SharedVariables::*runtime;
  bool prefix;  // a per-item prefix key
};

const std::array<SharedPref::SharedVariables::Field, 12>& SharedPref::SharedVariables::Fields() {
  using V = SharedVariables;
  // A new key needs a row here and a larger array size; a larger size without its row would leave
  // null member pointers in the last entry.
  static const std::array<Field, 12> fields = {{
      {"_isPrivacyAcceptedValue", &V::_isPrivacyAcceptedValue, &V::_isPrivacyAcceptedValueRuntime,
       false},
      {"_isInitializedGameParametersValue", &V::_isInitializedGameParametersValue,
       &V::_isInitializedGameParametersValueRuntime, false},
      {"_levelValue", &V::_levelValue, &V::_levelValueRuntime, true},
      {"_vehicalLockedValue", &V::_vehicalLockedValue, &V::_vehicalLockedRuntime, true},
      {"_vehicalPurchasedValue", &V::_vehicalPurchasedValue, &V::_vehicalPurchasedRuntime, true},
      {"_vehicalSelectedValue", &V::_vehicalSelectedValue, &V::_vehicalSelectedValueRuntime, false},
      {"_vehicalcontrolSelectedValue", &V::_vehicalcontrolSelectedValue,
       &V::_vehicalcontrolSelectedRuntime, false},
      {"_soundSettingValue", &V::_soundSettingValue, &V::_soundSettingValueRuntime, false},
      {"_cashValue", &V::_cashValue, &V::_cashValueRuntime, false},
      {"_loggedInValue", &V::_loggedInValue, &V::_loggedInValueRuntime, false},
      {"_userNameValue", &V::_userNameValue, &V::_userNameValueRuntime, false},
      {"_userAvatarValue", &V::_userAvatarValue, &V::_userAvatarValueRuntime, false},
  }};
  return fields;
}

SharedPref::SharedVariables SharedPref::SharedVariables::Read(const ContentFile& file) {
  file.Object(Pointer());
  SharedVariables read;
  for (const Field& field : Fields()) {
    const Pointer at = Pointer() / std::string(field.name);
    const std::string key = file.String(at);
    if (key.empty()) file.Fail(at, "the key is empty");
    read.*field.authored = key;
  }
  // OnlyFields takes an initializer list, which cannot be filled from the table at run time, so
  // unknown fields are looked for here.
  std::vector<std::string_view> fieldNames;
  for (const Field& field : Fields()) fieldNames.push_back(field.name);
  for (const auto& [name, value] : file.Json().items()) {
    if (std::find(fieldNames.begin(), fieldNames.end(), name) == fieldNames.end()) {
      file.Fail(Pointer() / name, "is not a field of the key record");
    }
  }

  for (std::size_t i = 0; i < Fields().size(); ++i) {
    const Field& field = Fields()[i];
    const std::string& key = read.*field.authored;
    const Pointer at = Pointer() / std::string(field.name);
    // Comparing with the earlier rows covers each pair once and blames the later field.
    for (std::size_t j = 0; j < i; ++j) {
      if (read.*Fields()[j].authored == key) {
        file.Fail(at, fmt::format("key '{}' is also the key of '{}'", key, Fields()[j].name));
      }
    }
    if (std::find(PrefKeys::All.begin(), PrefKeys::All.end(), key) != PrefKeys::All.end()) {
      file.Fail(at, fmt::format("key '{}' is a key the game stores under that very name", key));
    }
    for (std::string_view prefix : PrefKeys::ItemPrefixes) {
      if (key == prefix || IsItemKeyOf(key, prefix)) {
        file.Fail(
            at, fmt::format("key '{}' is or extends the game's per-bus prefix '{}'", key, prefix));
      }
    }
    // Two prefixes can clash as well: with "Level" and "Level1", item 12 of the first and item 2
    // of the second would both be "Level12". A prefix never matches itself, since at least one
    // digit must follow it.
    for (const Field& prefix : Fields()) {
      if (prefix.prefix && IsItemKeyOf(key, read.*prefix.authored)) {
        file.Fail(at, fmt::format("key '{}' is the per-item prefix '{}' of '{}' followed by digits",
                                  key, read.*prefix.authored, prefix.name));
      }
    }
  }
  // The literal keys must not be item keys either.
  for (const Field& prefix : Fields()) {
    // Equal keys were refused above; this catches a literal key such as "Slot1" when an authored
    // prefix is "Slot".
    for (std::string_view literal : PrefKeys::All) {
      if (prefix.prefix && IsItemKeyOf(literal, read.*prefix.authored)) {
        file.Fail(
            Pointer() / std::string(prefix.name),
            fmt::format("per-item prefix '{}' followed by digits gives '{}', a key the game stores "
                        "under that very name",
                        read.*prefix.authored, literal));
      }
    }
  }
  return read;
}

void SharedPref::SharedVariables::OnAfterDeserialize() {
  for (const Field& field : Fields()) this->*field.runtime = this->*field.authored;
}

SharedPref& SharedPref::Instance() {
  static SharedPref asset;
  [[maybe_unused]] static const bool adopted =
      (AdoptSharedAsset(asset,
                        [] {
                          ContentFile::LoadWith(
                              ContentDirectory() / "state" / "preference_keys.json",
                              [](const ContentFile& file) { asset.ReadAuthored(file); });
                        }),
       true);
  return asset;
}

void SharedPref::ReadAuthored(const ContentFile& file) {
  // Cleared before reading, so a failed read leaves a default record and a false flag, and writes
  // stay refused until a later load succeeds.
  _prefVariables = SharedVariables();
  _keysLoaded = false;
  _prefVariables = SharedVariables::Read(file);
  _keysLoaded = true;
}

engine::PreferenceStore* SharedPref::Writable(std::string_view key) const {
  // The flag is tested whatever the key, so a record that failed to load blocks writes under
  // literal keys too.
  if (!_keysLoaded) {
    engine::LogError("preferences: the key record is not loaded; '{}' is not written", key);
    return nullptr;
  }
  engine::PreferenceStore* store = engine::PreferenceStore::Current();
  if (store == nullptr)
    engine::LogError("preferences: no preference store is open; '{}' is not written", key);
  return store;
}

int SharedPref::GameGlobalCash() const { return GetInt(_prefVariables.Cash()); }

// Adds to the balance although it has the form of a setter: with 500 stored, passing 200 gives
// 700. Callers that need to know whether it was saved must use SetGameBalance.
void SharedPref::GameGlobalCash(int value) { SetGameBalance(value); }

bool SharedPref::SetGameBalance(int value) {
  auto* store = Writable(_prefVariables.Cash());
  if (store == nullptr) return false;
  // Added in the store itself: another copy of the game's credits on the same file stay.
  const engine::PreferenceStore::Sum sum = store->AddInt(_prefVariables.Cash(), value);
  // The exact sum is taken in 64 bits so that it cannot overflow: 2147483600 plus 100 is
  // 2147483700, which differs from a result stopped at 2147483647 and so logs the warning.
  if (sum.after != std::int64_t{sum.before} + value) {
    engine::LogWarning("preferences: cash {} plus {} stops at {}", sum.before, value, sum.after);
  }
  return sum.saved;
}

bool SharedPref::WriteTogether(const std::function<void()>& writes) {
  engine::PreferenceStore* store = engine::PreferenceStore::Current();
  if (store == nullptr || !_keysLoaded) {
    writes();  // each write says why it is refused
    return false;
  }
  return store->WriteTogether(writes);
}

bool SharedPref::HasKey(std::string_view key) const {
  const auto* store = engine::PreferenceStore::Current();
  // Without an open store the key counts as absent, and nothing is logged.
  return store != nullptr && store->HasKey(key);
}

bool SharedPref::ClearKey(std::string_view key) {
  auto* store = Writable(key);
  return store != nullptr && store->DeleteKey(key);
}

bool SharedPref::SetString(std::string_view key, std::string_view value) {
  auto* store = Writable(key);
  return store != nullptr && store->SetString(key, value);
}

std::string SharedPref::GetString(std::string_view key) const {
  const auto* store = engine::PreferenceStore::Current();
  return store != nullptr ? store->GetString(key) : std::string();
}

bool SharedPref::SetInt(std::string_view key, int value) {
  auto* store = Writable(key);
  return store != nullptr && store->SetInt(key, value);
}

int SharedPref::GetInt(std::string_view key) const {
  const auto* store = engine::PreferenceStore::Current();
  // The 0 given without a store looks the same as a stored 0; HasKey tells the two apart.
  return store != nullptr ? store->GetInt(key) : 0;
}

bool SharedPref::SetFloat(std::string_view key, float value) {
  auto* store = Writable(key);
  return store != nullptr && store->SetFloat(key, value);
}

float SharedPref::GetFloat(std::string_view key) const {
  const auto* store = engine::PreferenceStore::Current();
  return store != nullptr ? store->GetFloat(key) : 0.f;
}

bool SharedPref::SetBool(std::string_view key, bool value) { return SetInt(key, value ? 1 : 0); }

// Exactly 1 is true: a stored 2 reads as false, and so does a missing store.
bool SharedPref::GetBool(std::string_view key) const { return GetInt(key) == 1; }

}  // namespace game

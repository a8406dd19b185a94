#pragma once
// The game's way to the preference store: everything kept from one run to the next (cash,
// completed levels, owned and chosen buses, control scheme, sound, player name and avatar,
// privacy acceptance, a few counters). It wraps the store the application opened
// (engine::PreferenceStore::Current()), adds the boolean encoding (1 and 0; only an exact 1
// reads as true) and the cash credit, and carries the record of key names, which is authored
// in content/state/preference_keys.json.
//
// Without an open store, reads give their defaults and writes are logged and refused. While
// the key record has failed to load, writes are refused too, so that nothing is stored under
// keys that are not the game's.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/state/SharedAsset.h"

namespace engine {
class PreferenceStore;
}

namespace game {

class ContentFile;

// Keys the game uses as they are, without the key record.
namespace PrefKeys {
// Raised by 500 at each use of the recovery button.
inline constexpr std::string_view SosCost = "sos_cost";
// The stars the player gave in the rating widget.
inline constexpr std::string_view RatingStars = "rating-stars";
// Update notices shown since the application last quit.
inline constexpr std::string_view NotificationCounter = "Notification_Counter";
// Highest unlocked index of the alternative level screen.
inline constexpr std::string_view LastUnlockedLevel = "LastUnlockedLevel";
// Level chosen on the alternative level screen.
inline constexpr std::string_view SelectedLevel = "SelectedLevel";
// 1 keeps the minimap north up; otherwise it turns with the bus.
inline constexpr std::string_view MinimapNorthUp = "MinimapNorthUp";
inline constexpr std::array<std::string_view, 6> All = {
    SosCost, RatingStars, NotificationCounter, LastUnlockedLevel, SelectedLevel, MinimapNorthUp};
// Per-bus prefix keys (see ItemKey): the speed and handling steps bought in the garage.
inline constexpr std::string_view SpeedUpgrade = "speed_upgrade";
inline constexpr std::string_view SteerUpgrade = "steer_upgrade";
inline constexpr std::array<std::string_view, 2> ItemPrefixes = {SpeedUpgrade, SteerUpgrade};
}  // namespace PrefKeys

// The key of one item under a per-item prefix key: the prefix followed by the number's
// decimal digits, with no separator and no leading zeros ("Level" and 3 give "Level3").
std::string ItemKey(std::string_view prefixKey, int number);

class SharedPref : public SharedAsset {
 public:
  // The record of key names: an authored key and a runtime copy of each, all empty until
  // loaded; the properties return the runtime copies.
  class SharedVariables {
   public:
    // Reads the authored keys of a key file and checks them: each present, non-empty and
    // distinct, none a key the game uses as it is, and none equal to a per-item prefix key
    // followed by digits (it would be the key of an item). Throws ContentError naming the
    // file, the line, the field and the key. The runtime copies stay empty until the
    // after-deserialise step.
    static SharedVariables Read(const ContentFile& file);

    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

    // Per-item prefix keys (see ItemKey).
    const std::string& Level() const { return _levelValueRuntime; }
    const std::string& VehicalLockedValue() const { return _vehicalLockedRuntime; }
    const std::string& VehicalPurchasedValue() const { return _vehicalPurchasedRuntime; }
    // Keys of single values.
    const std::string& VehicalSelected() const { return _vehicalSelectedValueRuntime; }
    const std::string& VehicalControlSelected() const { return _vehicalcontrolSelectedRuntime; }
    const std::string& SoundSetting() const { return _soundSettingValueRuntime; }
    const std::string& Cash() const { return _cashValueRuntime; }
    const std::string& LoggedIn() const { return _loggedInValueRuntime; }
    const std::string& UserName() const { return _userNameValueRuntime; }
    const std::string& UserAvatarSelection() const { return _userAvatarValueRuntime; }
    const std::string& IsInitializedGameParameters() const {
      return _isInitializedGameParametersValueRuntime;
    }
    const std::string& IsPrivacyAccepted() const { return _isPrivacyAcceptedValueRuntime; }

   private:
    struct Field;
    static const std::array<Field, 12>& Fields();

    // Authored.
    std::string _isPrivacyAcceptedValue;
    std::string _isInitializedGameParametersValue;
    std::string _levelValue;
    std::string _vehicalLockedValue;
    std::string _vehicalPurchasedValue;
    std::string _vehicalSelectedValue;
    std::string _vehicalcontrolSelectedValue;
    std::string _soundSettingValue;
    std::string _cashValue;
    std::string _loggedInValue;
    std::string _userNameValue;
    std::string _userAvatarValue;
    // Runtime copies.
    std::string _levelValueRuntime;
    std::string _vehicalLockedRuntime;
    std::string _vehicalPurchasedRuntime;
    std::string _vehicalSelectedValueRuntime;
    std::string _vehicalcontrolSelectedRuntime;
    std::string _soundSettingValueRuntime;
    std::string _cashValueRuntime;
    std::string _loggedInValueRuntime;
    std::string _userNameValueRuntime;
    std::string _userAvatarValueRuntime;
    std::string _isInitializedGameParametersValueRuntime;
    std::string _isPrivacyAcceptedValueRuntime;
  };

  // The process-wide asset, its key record loaded from content on first use.
  static SharedPref& Instance();

  // Reads the key record from a key file. On a bad file it throws ContentError and leaves the
  // record empty, and writes are refused until a good one is read.
  void ReadAuthored(const ContentFile& file);

  void OnAfterDeserialize() override { _prefVariables.OnAfterDeserialize(); }

  const SharedVariables& PrefVar() const { return _prefVariables; }

  // The stored balance, 0 when absent.
  int GameGlobalCash() const;
  // Adds `value` to the stored balance: every credit is written this way.
  void GameGlobalCash(int value);
  // Stores the stored balance (0 when absent) plus `value`, stopping at the ends of the
  // 32-bit integers; the store reads and writes the balance in one transaction.
  bool SetGameBalance(int value);

  // Runs `writes` as one transaction of the store: all of them are kept or none.
  bool WriteTogether(const std::function<void()>& writes);

  bool HasKey(std::string_view key) const;
  bool ClearKey(std::string_view key);

  // Writes return whether the store committed the write (failures are logged).
  bool SetString(std::string_view key, std::string_view value);
  // An absent key, or one holding another kind, reads as "".
  std::string GetString(std::string_view key) const;
  bool SetInt(std::string_view key, int value);
  // An absent key, or one holding another kind, reads as 0.
  int GetInt(std::string_view key) const;
  bool SetFloat(std::string_view key, float value);
  // An absent key, or one holding another kind, reads as 0.
  float GetFloat(std::string_view key) const;
  // Stores 1 for true and 0 for false.
  bool SetBool(std::string_view key, bool value);
  // True only when the key holds the integer 1.
  bool GetBool(std::string_view key) const;

 private:
  // The store to write to, or null (logged) when none is open or the key record is not loaded.
  engine::PreferenceStore* Writable(std::string_view key) const;

  SharedVariables _prefVariables;
  bool _keysLoaded = false;
};

}  // namespace game

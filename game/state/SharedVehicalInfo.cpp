/*
 * Loads the bus catalogue from JSON, checks it, and carries each bus's locked and owned flags to
 * and from the preference store. ReadAuthored fills a fresh list and puts it in place only after
 * the last check; OnAfterDeserialize then points the runtime side at those same records. Stored
 * flags are found by a prefix key followed by the bus id, which ties them to the bus's place in
 * the file. LoadStoredFlags and StoreFirstRunFlags walk the runtime list, so they need a loaded
 * catalogue to have any effect.
 */
#include "game/state/SharedVehicalInfo.h"

#include <fmt/format.h>

#include <string_view>
#include <utility>

#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"
#include "game/state/ContentLimits.h"
#include "game/state/ContentReading.h"
#include "game/state/SharedPref.h"

namespace game {
namespace {

using Pointer = ContentFile::Pointer;
using Build = SharedVehicalInfo::VehicalBuild;
using content::ReadColor;
using content::ReadPositive;
using content::ReadSize;
using content::ReadVec3;

// Both ends are allowed: with `most` at 60, the values 1 and 60 pass while 0 and 61 fail.
int ReadRating(const ContentFile& file, const Pointer& at, int most) {
  const int value = file.Int(at);
  if (value < 1 || value > most)
    file.Fail(at, fmt::format("{} is outside the rating range 1 to {}", value, most));
  return value;
}

// Sets no rule on which side the box lies, because the route trigger is read this way too;
// ReadBuild checks the sides of the two markers itself.
Build::Box ReadBox(const ContentFile& file, const Pointer& at) {
  file.OnlyFields(at, {"Center", "Size"});
  return {ReadVec3(file, at / "Center"), ReadSize(file, at / "Size")};
}

Build::Door ReadDoor(const ContentFile& file, const Pointer& at) {
  file.OnlyFields(at, {"Position", "Volume"});
  Build::Door door{ReadVec3(file, at / "Position"), ReadSize(file, at / "Volume")};
  // The assembly turns the doors to the left flank by a half turn; authored, they are right.
  if (door.position.x <= 0.0f)
    file.Fail(at / "Position", "a door stands on the right flank (x greater than 0)");
  return door;
}

// Overwrites every default of VehicalBuild, so those defaults never stand in for a value of the
// file.
Build ReadBuild(const ContentFile& file, const Pointer& at) {
  file.OnlyFields(
      at, {"Length", "Width", "Height", "Mass", "BodyColor", "StripeColor", "Cameras", "Doors",
           "PassengerPoint", "SideMarkers", "RouteTrigger", "WheelRadius", "Wheels"});
  Build build;
  build.length = ReadPositive(file, at / "Length");
  build.width = ReadPositive(file, at / "Width");
  build.height = ReadPositive(file, at / "Height");
  build.mass = ReadPositive(file, at / "Mass");
  build.bodyColor = ReadColor(file, at / "BodyColor");
  build.stripeColor = ReadColor(file, at / "StripeColor");

  const Pointer cameras = at / "Cameras";
  file.OnlyFields(cameras, {"Back", "Left", "Right", "Front"});
  build.cameraBack = ReadVec3(file, cameras / "Back");
  build.cameraLeft = ReadVec3(file, cameras / "Left");
  build.cameraRight = ReadVec3(file, cameras / "Right");
  build.cameraFront = ReadVec3(file, cameras / "Front");

  const Pointer doors = at / "Doors";
  file.OnlyFields(doors, {"Front", "Rear"});
  build.frontDoor = ReadDoor(file, doors / "Front");
  build.rearDoor = ReadDoor(file, doors / "Rear");
  // Forward is +Z, so a front door at z 3.5 and a rear one at z -2 pass; equal values fail.
  if (build.frontDoor.position.z <= build.rearDoor.position.z) {
    file.Fail(doors / "Front", "the front door must stand ahead of the rear door (a greater z)");
  }
  build.passengerPoint = ReadVec3(file, at / "PassengerPoint");

  const Pointer markers = at / "SideMarkers";
  file.OnlyFields(markers, {"Left", "Right"});
  build.leftMarker = ReadBox(file, markers / "Left");
  build.rightMarker = ReadBox(file, markers / "Right");
  // A marker centred exactly on the middle line (x of 0) belongs to neither flank and fails both
  // this check and the next.
  if (build.leftMarker.center.x >= 0.0f)
    file.Fail(markers / "Left" / "Center", "the left marker needs x below 0");
  if (build.rightMarker.center.x <= 0.0f)
    file.Fail(markers / "Right" / "Center", "the right marker needs x above 0");
  build.routeTrigger = ReadBox(file, at / "RouteTrigger");

  build.wheelRadius = ReadPositive(file, at / "WheelRadius");
  const Pointer wheels = at / "Wheels";
  const auto& list = file.At(wheels);
  if (!list.is_array() || list.size() < 4) file.Fail(wheels, "must list at least four wheels");
  bool anySteers = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Pointer wheel = wheels / i;
    file.OnlyFields(wheel, {"Position", "Steers"});
    build.wheels.push_back({ReadVec3(file, wheel / "Position"), file.Bool(wheel / "Steers")});
    anySteers = anySteers || build.wheels.back().steers;
  }
  if (!anySteers) file.Fail(wheels, "at least one wheel must steer");
  return build;
}

// An absent field reads as false. The presence test must come first, so that Bool is asked only
// about a field that exists.
bool OptionalBool(const ContentFile& file, const Pointer& at) {
  return file.Json().contains(at) && file.Bool(at);
}

}  // namespace

// Both sides start with an empty list rather than a null pointer, because VehicalList and
// AtPosition dereference the runtime one without a check, even when no load has succeeded.
SharedVehicalInfo::SharedVehicalInfo()
    : _vehicalsListValue(std::make_shared<std::vector<Vehical>>()),
      _vehicalsListRuntime(std::make_shared<std::vector<Vehical>>()) {}

SharedVehicalInfo& SharedVehicalInfo::Instance() {
  static SharedVehicalInfo asset;
  // A static initialiser runs once, so the catalogue is adopted on the first call only; the comma
  // expression merely gives the bool a value. The loader needs no capture, as `asset` is static.
  [[maybe_unused]] static const bool adopted =
      (AdoptSharedAsset(asset,
                        [] {
                          ContentFile::LoadWith(
                              ContentDirectory() / "buses" / "catalogue.json",
                              [](const ContentFile& file) { asset.ReadAuthored(file); });
                        }),
       true);
  return asset;
}

void SharedVehicalInfo::ReadAuthored(const ContentFile& file) {
  file.OnlyFields(Pointer(),
                  {"_vehicalsListValue", "_currentIndexVehicalValue", "_selectedVehicalValue"});
  // Filled apart from the members, so that a failure at any later bus leaves the present catalogue
  // whole.
  auto list = std::make_shared<std::vector<Vehical>>();
  const Pointer buses("/_vehicalsListValue");
  const auto& entries = file.At(buses);
  if (!entries.is_array() || entries.empty()) file.Fail(buses, "must list at least one bus");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Pointer at = buses / i;
    file.OnlyFields(at, {"_vehicalName", "_vehicalPrice", "_vehicalId", "_speed", "_brake",
                         "_control", "_unlockedAtLevel", "_isLocked", "_isPurchased", "Build"});
    Vehical bus;
    bus._vehicalName = file.String(at / "_vehicalName");
    if (bus._vehicalName.empty()) file.Fail(at / "_vehicalName", "a bus needs a name");
    bus._vehicalPrice = file.Int(at / "_vehicalPrice");
    if (bus._vehicalPrice < 0) file.Fail(at / "_vehicalPrice", "a price cannot be below 0");
    if (bus._vehicalPrice > content::kMostCash) {
      file.Fail(at / "_vehicalPrice",
                fmt::format("a price of {} is above {}", bus._vehicalPrice, content::kMostCash));
    }
    bus._vehicalId = file.Int(at / "_vehicalId");
    // The menu shows a bought bus again by passing its id where a position is expected.
    const int position = static_cast<int>(i) + 1;
    // The first bus must have id 1, the third id 3. Since the stored flags use the id as suffix,
    // inserting or reordering buses in the file hands the flags players already stored to
    // different buses.
    if (bus._vehicalId != position) {
      file.Fail(at / "_vehicalId",
                fmt::format("id {} must equal the bus's position {}", bus._vehicalId, position));
    }
    bus._speed = ReadRating(file, at / "_speed", kMostSpeed);
    bus._brake = ReadRating(file, at / "_brake", kMostBrake);
    bus._control = ReadRating(file, at / "_control", kMostControl);
    bus._unlockedAtLevel = file.Int(at / "_unlockedAtLevel");
    if (bus._unlockedAtLevel < 1) file.Fail(at / "_unlockedAtLevel", "levels count from 1");
    bus._isLocked = OptionalBool(file, at / "_isLocked");
    bus._isPurchased = OptionalBool(file, at / "_isPurchased");
    bus._build = ReadBuild(file, at / "Build");
    list->push_back(std::move(bus));
  }
  const int count = static_cast<int>(list->size());
  // Needs the finished list for its upper bound. With five buses, -1 and 1 to 5 pass, while 0 and
  // 6 fail.
  const auto readPosition = [&](const char* field) {
    const Pointer at = Pointer() / field;
    const int value = file.Int(at);
    if (value != -1 && (value < 1 || value > count)) {
      file.Fail(
          at, fmt::format("{} is neither -1 (not set) nor a position from 1 to {}", value, count));
    }
    return value;
  };
  const int current = readPosition("_currentIndexVehicalValue");
  const int selected = readPosition("_selectedVehicalValue");
  // All checks are done by now. The runtime side keeps the former list until OnAfterDeserialize
  // runs.
  _vehicalsListValue = std::move(list);
  _currentIndexVehicalValue = current;
  _selectedVehicalValue = selected;
}

void SharedVehicalInfo::OnAfterDeserialize() {
  _currentIndexVehicalRuntime = _currentIndexVehicalValue;
  _selectedVehicalRuntime = _selectedVehicalValue;
  // Shares the list instead of copying it, so a flag set at run time also changes the authored
  // record. Running this step again therefore resets the two positions but not the flags.
  _vehicalsListRuntime = _vehicalsListValue;
}

// The pointer leads into the runtime list itself: changes through it reach the catalogue, and it
// must not be kept across a reload, which replaces the list.
SharedVehicalInfo::Vehical* SharedVehicalInfo::AtPosition(int position) const {
  auto& list = *_vehicalsListRuntime;
  // The lower bound is tested before the cast, since -1 (not set) would turn into a huge unsigned
  // number.
  if (position < 1 || static_cast<std::size_t>(position) > list.size()) return nullptr;
  return &list[static_cast<std::size_t>(position - 1)];
}

void SharedVehicalInfo::LoadStoredFlags(const SharedPref& pref) const {
  const auto& keys = pref.PrefVar();
  for (Vehical& bus : VehicalList()) {
    const std::string locked = ItemKey(keys.VehicalLockedValue(), bus.VechicalId());
    const std::string purchased = ItemKey(keys.VehicalPurchasedValue(), bus.VechicalId());
    // GetBool reads an absent key as false, so without the HasKey test a flag never stored would
    // wipe the record's own.
    if (pref.HasKey(locked)) bus.SetLocked(pref.GetBool(locked));
    if (pref.HasKey(purchased)) bus.SetPurchased(pref.GetBool(purchased));
  }
}

// The records are set whatever the store holds. Where a flag was stored before, the record can
// differ from it until LoadStoredFlags runs.
void SharedVehicalInfo::StoreFirstRunFlags(SharedPref& pref) const {
  const auto& keys = pref.PrefVar();
  const auto storeIfAbsent = [&pref](const std::string& key, bool value) {
    if (!pref.HasKey(key)) pref.SetBool(key, value);
  };
  auto& list = VehicalList();
  // Every bus but the first, then the first: the order in which the menu writes them.
  for (std::size_t i = 1; i < list.size(); ++i) {
    list[i].SetLocked(true);
    list[i].SetPurchased(false);
    storeIfAbsent(ItemKey(keys.VehicalLockedValue(), list[i].VechicalId()), true);
    storeIfAbsent(ItemKey(keys.VehicalPurchasedValue(), list[i].VechicalId()), false);
  }
  // The loop above does nothing for an empty list, but front() would be undefined on one.
  if (list.empty()) return;
  list.front().SetLocked(false);
  list.front().SetPurchased(true);
  storeIfAbsent(ItemKey(keys.VehicalLockedValue(), list.front().VechicalId()), false);
  storeIfAbsent(ItemKey(keys.VehicalPurchasedValue(), list.front().VechicalId()), true);
}

// Leaves the cash balance alone; charging the price is up to the caller. Pass a record of the
// runtime list, such as AtPosition gives: with a copy, the flags would be stored but the catalogue
// would not show the purchase.
void SharedVehicalInfo::StorePurchase(SharedPref& pref, Vehical& bus) {
  bus.SetLocked(false);
  bus.SetPurchased(true);
  pref.SetBool(ItemKey(pref.PrefVar().VehicalLockedValue(), bus.VechicalId()), false);
  pref.SetBool(ItemKey(pref.PrefVar().VehicalPurchasedValue(), bus.VechicalId()), true);
}

}  // namespace game

#pragma once
// The bus catalogue: every bus the player can browse, buy and drive, with its name, price,
// ratings, the level to complete before it can be bought, its locked and owned flags and the
// template the gameplay scene builds it from. Two positions into the list, both counted from
// 1 (-1: not set): the bus being browsed in the menu and the bus chosen for play.
//
// Authored values come from content/buses/catalogue.json. The runtime list is the authored
// list itself (the same records): a flag changed at run time is seen by every holder of the
// catalogue until the process ends, and a fresh process starts from the authored flags again.
// Ownership across runs lives in the stored per-bus flags (LoadStoredFlags and friends).
//
// Each record also carries the bus's build: its size, colours, camera points, door
// assembly, side markers, route trigger and wheels, in the bus's local metres (+X right,
// +Y up, +Z forward, origin on the ground in the middle of the bus). game/scenes makes the
// template from it (BusTemplateBuilder) and attaches it to the record.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/state/SharedAsset.h"

namespace engine {
class SceneObject;
}

namespace game {

class ContentFile;
class SharedPref;

class SharedVehicalInfo : public SharedAsset {
 public:
  // How one bus is built, in its local metres.
  struct VehicalBuild {
    struct Door {
      engine::Vec3 position{0.0f};  // centre of the door volume, on the right flank (x > 0)
      engine::Vec3 volume{0.0f};    // edge lengths of the door volume
    };
    struct Box {
      engine::Vec3 center{0.0f};
      engine::Vec3 size{0.0f};
    };
    struct Wheel {
      engine::Vec3 position{0.0f};  // wheel centre at rest
      bool steers = false;
    };

    float length = 12.0f;  // along +Z
    float width = 2.5f;    // along +X
    float height = 3.3f;   // along +Y
    float mass = 12000.0f;
    engine::Vec4 bodyColor{0.93f, 0.72f, 0.12f, 1.0f};
    engine::Vec4 stripeColor{0.12f, 0.25f, 0.55f, 1.0f};
    // Camera points of the cinematic camera, offsets from the bus's origin.
    engine::Vec3 cameraBack{0.0f};
    engine::Vec3 cameraLeft{0.0f};
    engine::Vec3 cameraRight{0.0f};
    engine::Vec3 cameraFront{0.0f};
    // The door assembly, authored on the right flank at yaw 0.
    Door frontDoor;
    Door rearDoor;
    // Where boarded passengers are parked and dropped ones set out from.
    engine::Vec3 passengerPoint{0.0f};
    // Side markers on the left and right flanks.
    Box leftMarker;
    Box rightMarker;
    // The route tracker's trigger, which touches the road nodes the bus drives over.
    Box routeTrigger;
    std::vector<Wheel> wheels;
    float wheelRadius = 0.5f;
  };

  // One bus of the catalogue.
  class Vehical {
   public:
    Vehical() = default;

    const std::string& Name() const { return _vehicalName; }
    // 0 means free.
    int Price() const { return _vehicalPrice; }
    // Equals the bus's position in the catalogue; the stored flags use it as their suffix.
    int VechicalId() const { return _vehicalId; }
    // The template the gameplay scene clones; null until game/scenes has built it.
    const std::shared_ptr<engine::SceneObject>& VechicalObject() const { return _vehicalObject; }
    int Speed() const { return _speed; }
    int Brake() const { return _brake; }
    int Control() const { return _control; }
    int UnLockedAtLevel() const { return _unlockedAtLevel; }
    bool IsLocked() const { return _isLocked; }
    void SetLocked(bool value) { _isLocked = value; }
    bool IsPurchased() const { return _isPurchased; }
    void SetPurchased(bool value) { _isPurchased = value; }

    const VehicalBuild& Build() const { return _build; }
    // Attaches the template built from this record (game/scenes does this).
    void AttachVechicalObject(std::shared_ptr<engine::SceneObject> bus) {
      _vehicalObject = std::move(bus);
    }

   private:
    friend class SharedVehicalInfo;

    std::string _vehicalName;
    int _vehicalPrice = 0;
    int _vehicalId = 0;
    std::shared_ptr<engine::SceneObject> _vehicalObject;
    int _speed = 0;
    int _brake = 0;
    int _control = 0;
    int _unlockedAtLevel = 1;
    bool _isLocked = false;
    bool _isPurchased = false;
    VehicalBuild _build;
  };

  // The rating ranges, from 1: the menu's slider ranges and the vehicle controller's.
  static constexpr int kMostSpeed = 200;
  static constexpr int kMostBrake = 200;
  static constexpr int kMostControl = 60;

  SharedVehicalInfo();

  // The process-wide catalogue, loaded from content/buses/catalogue.json on first use.
  static SharedVehicalInfo& Instance();

  // Reads the authored catalogue. Throws ContentError naming the file, the line and the
  // field, and changes nothing, when the file is bad: a first load then leaves the catalogue
  // empty, a later one keeps what was read before.
  void ReadAuthored(const ContentFile& file);

  void OnAfterDeserialize() override;

  // Browsed position.
  int CurrentVehicalIndex() const { return _currentIndexVehicalRuntime; }
  void CurrentVehicalIndex(int position) { _currentIndexVehicalRuntime = position; }
  // Chosen position.
  int SelectedIndexVehical() const { return _selectedVehicalRuntime; }
  void SelectedIndexVehical(int position) { _selectedVehicalRuntime = position; }
  std::vector<Vehical>& VehicalList() const { return *_vehicalsListRuntime; }

  // The bus at a 1-based position, or null outside 1 to the list's length.
  Vehical* AtPosition(int position) const;

  // The stored per-bus flags (the locked and purchased prefix keys followed by the id).
  // A later run: every flag that is stored sets the record's; one not stored leaves it.
  void LoadStoredFlags(const SharedPref& pref) const;
  // First run: the first bus unlocked and owned, every other locked and not owned, on the
  // records; each flag is stored only where not yet stored.
  void StoreFirstRunFlags(SharedPref& pref) const;
  // A purchase: the record unlocked and owned, and both flags stored.
  static void StorePurchase(SharedPref& pref, Vehical& bus);

 private:
  // Authored.
  std::shared_ptr<std::vector<Vehical>> _vehicalsListValue;
  int _currentIndexVehicalValue = -1;
  int _selectedVehicalValue = -1;
  // Runtime.
  int _currentIndexVehicalRuntime = -1;
  int _selectedVehicalRuntime = -1;
  std::shared_ptr<std::vector<Vehical>> _vehicalsListRuntime;
};

}  // namespace game

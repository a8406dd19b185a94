/*
 * Keeps one process-wide object per name and value type, and reads its authored value from a JSON
 * file common to the four types. Asset creates the object on first request and hands it to
 * AdoptSharedAsset with a loader, which opens the file and calls ReadAuthored. That sets only the
 * authored value; the runtime copy follows in OnAfterDeserialize.
 */
#include "game/state/SharedValue.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"
#include "game/state/SharedBool.h"
#include "game/state/SharedFloat.h"
#include "game/state/SharedInt.h"
#include "game/state/SharedString.h"

namespace game {
namespace {

// Names each class's group in the JSON file. A further class needs its own specialisation here, a
// place in the field list of ReadAuthored and an instantiation below.
template <typename Derived>
constexpr std::string_view kClassName = "";
template <>
constexpr std::string_view kClassName<SharedBool> = "SharedBool";
template <>
constexpr std::string_view kClassName<SharedInt> = "SharedInt";
template <>
constexpr std::string_view kClassName<SharedFloat> = "SharedFloat";
template <>
constexpr std::string_view kClassName<SharedString> = "SharedString";

template <typename T>
T Read(const ContentFile& file, const ContentFile::Pointer& at) {
  if constexpr (std::is_same_v<T, bool>) {
    return file.Bool(at);
  } else if constexpr (std::is_same_v<T, int>) {
    return file.Int(at);
  } else if constexpr (std::is_same_v<T, float>) {
    return file.Float(at);
  } else {
    return file.String(at);
  }
}

}  // namespace

template <typename T, typename Derived>
Derived& SharedValue<T, Derived>::Asset(std::string_view name) {
  // Assets stay where they are for the life of the process; scenes hold references to them.
  static std::map<std::string, std::unique_ptr<Derived>, std::less<>> assets;
  if (auto it = assets.find(name); it != assets.end()) return *it->second;
  Derived& asset = *assets.emplace(std::string(name), std::make_unique<Derived>()).first->second;
  // The loader may hold a reference to the asset because the map never drops an entry, but it
  // copies the name, since the caller's view may end before the loader does.
  AdoptSharedAsset(asset, [&asset, key = std::string(name)] {
    ContentFile::LoadWith(ContentDirectory() / "state" / "shared_values.json",
                          [&](const ContentFile& file) { asset.ReadAuthored(file, key); });
  });
  return asset;
}

template <typename T, typename Derived>
void SharedValue<T, Derived>::ReadAuthored(const ContentFile& file, std::string_view name) {
  using Pointer = ContentFile::Pointer;
  // The groups of the other classes must be allowed too, as every instantiation reads the same
  // file.
  file.OnlyFields(Pointer(), {kClassName<SharedBool>, kClassName<SharedInt>,
                              kClassName<SharedFloat>, kClassName<SharedString>});
  const Pointer group = Pointer() / std::string(kClassName<Derived>);
  file.Object(group);
  const Pointer asset = group / std::string(name);
  if (!file.Json().contains(asset)) file.Fail(group, fmt::format("has no asset named '{}'", name));
  file.OnlyFields(asset, {"_value"});
  // Assigned last, so a failed check or read leaves the earlier value in place.
  _value = Read<T>(file, asset / "_value");
}

// The member templates are defined in this source file, so other files can link only against the
// instantiations listed here.
template class SharedValue<bool, SharedBool>;
template class SharedValue<int, SharedInt>;
template class SharedValue<float, SharedFloat>;
template class SharedValue<std::string, SharedString>;

}  // namespace game

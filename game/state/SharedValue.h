#pragma once
// The shape of the single-value shared assets (SharedBool, SharedInt, SharedFloat,
// SharedString): one authored `_value` and its runtime copy `_runtimeValue`. Several
// components of a scene watch one such value (the remaining mission time, the distance, the
// speed). Named process-wide instances are authored in content/state/shared_values.json,
// grouped by class:
//   { "SharedFloat": { "MissionTimeLeft": { "_value": 0.0 } }, ... }

#include <string_view>
#include <utility>

#include "game/state/SharedAsset.h"

namespace game {

class ContentFile;

template <typename T, typename Derived>
class SharedValue : public SharedAsset {
 public:
  SharedValue() = default;
  // An asset with this authored value, already loaded.
  explicit SharedValue(T authored) : _value(std::move(authored)), _runtimeValue(_value) {}

  // The process-wide asset of this name, loaded from the content file on first use. A name the
  // file does not hold is logged and starts at the type's zero.
  static Derived& Asset(std::string_view name);

  // Reads the authored value of the asset `name`; throws ContentError and changes nothing when
  // the file lacks it or holds a value of another type.
  void ReadAuthored(const ContentFile& file, std::string_view name);

  void OnAfterDeserialize() override { _runtimeValue = _value; }

 protected:
  T _value{};
  T _runtimeValue{};
};

}  // namespace game

#pragma once
// Names of the game's enumerations as content files spell them. An enumeration takes part by
// specialising EnumNames with the names of its values 0, 1, 2, ... in order.

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace game {

template <typename E>
struct EnumNames;

// The value's name, or an empty view for a value without one.
template <typename E>
constexpr std::string_view EnumName(E value) {
  const auto index = static_cast<std::underlying_type_t<E>>(value);
  const auto& names = EnumNames<E>::kNames;
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return {};
  return names[static_cast<std::size_t>(index)];
}

template <typename E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  const auto& names = EnumNames<E>::kNames;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<E>(static_cast<std::underlying_type_t<E>>(i));
  }
  return std::nullopt;
}

}  // namespace game

#pragma once
// Reads the map's records straight from the parsed JSON, looking each field up in its own
// record rather than walking a JSON pointer from the top for every value: the city's
// thousands of records read in a few milliseconds. A value that fails the quick checks is
// handed to the content file, whose own reading says what is wrong and on which line;
// without one (a quick first read of a file that is most likely good) it throws NeedsLines,
// and the caller reads again with the lines.

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/scenes/CityMap.h"
#include "game/state/ContentFile.h"

namespace game {

class CityMapReader {
 public:
  struct NeedsLines {};

  CityMapReader(const nlohmann::json& root, const ContentFile* file) : root_(root), file_(file) {}
  CityMap Read() const;

 private:
  using Json = nlohmann::json;
  using Pointer = ContentFile::Pointer;

  [[noreturn]] void Fail(const Pointer& at, std::string_view message) const;
  template <typename Check>
  [[noreturn]] void Refer(const Pointer& at, const Check& check) const;
  static bool IsFloat(const Json& value);
  void OnlyFields(const Json& object, const Pointer& at,
                  std::initializer_list<std::string_view> fields) const;
  const Json& Need(const Json& object, const Pointer& at, const char* field) const;
  const Json* Find(const Json& object, const char* field) const;
  std::size_t ListSize(const Json& value, const Pointer& at) const;

  int Int(const Json& value, const Pointer& at) const;
  float Float(const Json& value, const Pointer& at) const;
  float Positive(const Json& value, const Pointer& at) const;
  std::string String(const Json& value, const Pointer& at) const;
  bool Bool(const Json& value, const Pointer& at) const;
  engine::Vec3 Vec3(const Json& value, const Pointer& at) const;
  engine::Vec3 Size(const Json& value, const Pointer& at) const;
  engine::Vec4 Color(const Json& value, const Pointer& at) const;
  template <typename E>
  E Enum(const Json& value, const Pointer& at) const;

  // Optional fields of a record.
  int Index(const Json& record, const Pointer& at, const char* field) const;
  float FloatOr(const Json& record, const Pointer& at, const char* field, float otherwise) const;
  bool BoolOr(const Json& record, const Pointer& at, const char* field, bool otherwise) const;
  std::vector<int> Indices(const Json& value, const Pointer& at) const;
  CityMap::Solid Solid(const Json& record, const Pointer& at) const;

  const Json& root_;
  const ContentFile* file_;
};

}  // namespace game

#pragma once
// An authored JSON content file, read with the line of every value so that an error can say
// where it is: "content/state/preference_keys.json:7: field '_cashValue': ...".

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/state/EnumNames.h"

namespace game {

// A malformed content file or a value that breaks its rules; the message names the file and
// the line.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Rethrows the exception being handled as a ContentError naming `path`: memory running out, a
// JSON library error or any other failure while a content file is read.
[[noreturn]] void RethrowAsContentError(const std::filesystem::path& path);

class ContentFile {
 public:
  using Pointer = nlohmann::json::json_pointer;

  // Lists and objects nest no deeper than this in any content; a deeper text is refused
  // before it is parsed, so that its tree never takes the memory.
  static constexpr int kMaxDepth = 64;

  // Throws ContentError when the file cannot be read or is not JSON (with line and column),
  // when it nests too deep or when an object repeats a field.
  static ContentFile Load(const std::filesystem::path& path);
  // The same for text already in memory; `path` names it in errors.
  static ContentFile Parse(std::string_view text, std::filesystem::path path);
  // Throws the ContentError, with line and column, of a text nested deeper than kMaxDepth.
  static void CheckNesting(std::string_view text, const std::filesystem::path& path);

  // Runs `read`, so that nothing but a ContentError naming `path` leaves it.
  template <typename Read>
  static decltype(auto) Guarded(const std::filesystem::path& path, Read&& read) {
    try {
      return std::forward<Read>(read)();
    } catch (const ContentError&) {
      throw;
    } catch (...) {
      RethrowAsContentError(path);
    }
  }
  // Loads the file at `path` and runs `read` on it, guarded the same way.
  template <typename Read>
  static decltype(auto) LoadWith(const std::filesystem::path& path, Read&& read) {
    return Guarded(path, [&]() -> decltype(auto) { return std::forward<Read>(read)(Load(path)); });
  }

  const nlohmann::json& Json() const { return json_; }
  const std::filesystem::path& Path() const { return path_; }

  // The line on which the value at `at` (or its field name) stands; 0 when not in the file.
  int LineOf(const Pointer& at) const;
  // Throws a ContentError naming the file and the line of `at`.
  [[noreturn]] void Fail(const Pointer& at, std::string_view message) const;

  // The value at `at`, checked for its kind; a missing or mistyped value fails with the line
  // of the value or of the object that lacks it.
  const nlohmann::json& At(const Pointer& at) const;
  const nlohmann::json& Object(const Pointer& at) const;
  std::string String(const Pointer& at) const;
  int Int(const Pointer& at) const;
  float Float(const Pointer& at) const;
  bool Bool(const Pointer& at) const;
  template <typename E>
  E Enum(const Pointer& at) const {
    const std::string name = String(at);
    if (auto value = EnumFromName<E>(name)) return *value;
    std::string allowed;
    for (std::string_view known : EnumNames<E>::kNames) {
      allowed += allowed.empty() ? "" : ", ";
      allowed += known;
    }
    Fail(at, "'" + name + "' is none of " + allowed);
  }

  // Fails on the first field of the object at `at` that is not among `fields`.
  void OnlyFields(const Pointer& at, std::initializer_list<std::string_view> fields) const;

 private:
  ContentFile(nlohmann::json json, std::filesystem::path path,
              std::unordered_map<std::string, int> lines);

  nlohmann::json json_;
  std::filesystem::path path_;
  // Line of each value by its JSON pointer.
  std::unordered_map<std::string, int> lines_;
};

}  // namespace game

#include "game/state/ContentFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace game {
namespace {

std::string EscapeToken(std::string_view token) {
  std::string escaped;
  for (char c : token) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// Finds the line of every value of a well-formed JSON text (of its field name for an object
// member) by pointer, and rejects objects that repeat a field, which the parser lets pass.
std::unordered_map<std::string, int> ScanLines(std::string_view text,
                                               const std::filesystem::path& path) {
  struct Frame {
    bool object;
    std::string pointer;
    int index = -1;          // of the array element last seen
    bool expectKey = false;  // an object's next string is a field name
    std::string member;      // pointer of the object member whose value comes next
    std::unordered_map<std::string, int> seen;
  };
  std::vector<Frame> stack;
  std::unordered_map<std::string, int> lines;
  int line = 1;
  std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;

  // From an opening quote to its closing one; returns the quoted text.
  const auto skipString = [&]() {
    const std::size_t start = i;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
      if (text[i] == '\\') ++i;
    }
    return text.substr(start, i - start + 1);
  };

  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == ':') {
    } else if (c == ',') {
      if (!stack.empty() && stack.back().object) stack.back().expectKey = true;
    } else if (c == '}' || c == ']') {
      if (!stack.empty()) stack.pop_back();
    } else if (!stack.empty() && stack.back().object && stack.back().expectKey) {
      Frame& top = stack.back();
      const auto key = nlohmann::json::parse(skipString()).get<std::string>();
      if (auto [first, fresh] = top.seen.emplace(key, line); !fresh) {
        throw ContentError(fmt::format("{}:{}: field '{}' is given twice (first on line {})",
                                       path.string(), line, key, first->second));
      }
      top.member = top.pointer + "/" + EscapeToken(key);
      lines[top.member] = line;
      top.expectKey = false;
    } else {
      std::string pointer;
      if (!stack.empty()) {
        Frame& top = stack.back();
        pointer = top.object ? top.member : fmt::format("{}/{}", top.pointer, ++top.index);
      }
      lines.emplace(pointer, line);
      if (c == '{') {
        stack.push_back({true, pointer, -1, true, {}, {}});
      } else if (c == '[') {
        stack.push_back({false, pointer, -1, false, {}, {}});
      } else if (c == '"') {
        skipString();
      } else {
        while (i + 1 < text.size() && std::strchr(",}] \t\r\n", text[i + 1]) == nullptr) ++i;
      }
    }
  }
  return lines;
}

// Hears where the parser gives up. A syntax error carries its position, but a number too
// large for a double is thrown without one; the parser reports both to a handler like this.
// It builds nothing and stops where the text nests too deep, so any text is cheap to hear.
class FailureListener final : public nlohmann::json_sax<nlohmann::json> {
 public:
  using json = nlohmann::json;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(json::number_integer_t) override { return true; }
  bool number_unsigned(json::number_unsigned_t) override { return true; }
  bool number_float(json::number_float_t, const json::string_t&) override { return true; }
  bool string(json::string_t&) override { return true; }
  bool binary(json::binary_t&) override { return true; }
  bool start_object(std::size_t) override { return ++depth_ <= ContentFile::kMaxDepth; }
  bool key(json::string_t&) override { return true; }
  bool end_object() override { return --depth_, true; }
  bool start_array(std::size_t) override { return ++depth_ <= ContentFile::kMaxDepth; }
  bool end_array() override { return --depth_, true; }
  bool parse_error(std::size_t position, const std::string&,
                   const json::exception& error) override {
    position_ = position;
    what_ = error.what();
    return false;
  }

  std::size_t Position() const { return position_; }
  const std::string& What() const { return what_; }

 private:
  int depth_ = 0;
  std::size_t position_ = 0;
  std::string what_;
};

struct TextPosition {
  std::size_t line;
  std::size_t column;
};

// The line and column (both from 1) of the character at `offset`.
TextPosition PositionOf(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, std::min(offset, text.size()));
  const auto lastBreak = before.rfind('\n');
  const auto breaks = std::count(before.begin(), before.end(), '\n');
  const std::size_t line = 1 + static_cast<std::size_t>(breaks);
  const std::size_t column =
      lastBreak == std::string_view::npos ? before.size() + 1 : before.size() - lastBreak;
  return {line, column};
}

// Throws where the parser failed and what it says, without its "[json.exception...] parse
// error at line L, column C: " preamble. `thrown` is what the parser threw, if it did.
[[noreturn]] void ThrowNotJson(std::string_view text, const std::filesystem::path& path,
                               const FailureListener& listener, std::string_view thrown) {
  std::string_view what = listener.What().empty() ? thrown : std::string_view(listener.What());
  if (what.starts_with("[json.exception.")) {
    if (auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
  }
  if (what.starts_with("parse error")) {
    if (auto colon = what.find(": "); colon != std::string_view::npos)
      what.remove_prefix(colon + 2);
  }
  // The position counts the characters read, the failing one included.
  const TextPosition at = PositionOf(text, listener.Position() == 0 ? 0 : listener.Position() - 1);
  throw ContentError(
      fmt::format("{}:{}:{}: not valid JSON: {}", path.string(), at.line, at.column, what));
}

// The offset of the first bracket that opens a list or an object more than `limit` deep;
// npos when there is none. Brackets inside strings do not count.
std::size_t FindTooDeep(std::string_view text, int limit) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;
      }
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

std::string Where(const ContentFile::Pointer& at) {
  if (at.empty()) return "";
  if (at.parent_pointer().empty()) return fmt::format("field '{}': ", at.back());
  return fmt::format("'{}': ", at.to_string());
}

}  // namespace

ContentFile::ContentFile(nlohmann::json json, std::filesystem::path path,
                         std::unordered_map<std::string, int> lines)
    : json_(std::move(json)), path_(std::move(path)), lines_(std::move(lines)) {}

void RethrowAsContentError(const std::filesystem::path& path) {
  try {
    throw;
  } catch (const ContentError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw ContentError(fmt::format("{}: too large to read (out of memory)", path.string()));
  } catch (const std::exception& error) {
    throw ContentError(fmt::format("{}: cannot be read: {}", path.string(), error.what()));
  } catch (...) {
    throw ContentError(fmt::format("{}: cannot be read", path.string()));
  }
}

ContentFile ContentFile::Load(const std::filesystem::path& path) {
  return Guarded(path, [&] {
    // A folder opens and reads as empty text, which would pass for a file cut short.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
      throw ContentError(fmt::format("{}: is a folder, not a content file", path.string()));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
      throw ContentError(
          fmt::format("{}: cannot be read ({})", path.string(), std::strerror(errno)));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError(fmt::format("{}: cannot be read", path.string()));
    return Parse(text.str(), path);
  });
}

ContentFile ContentFile::Parse(std::string_view text, std::filesystem::path path) {
  return Guarded(path, [&] {
    CheckNesting(text, path);
    nlohmann::json json;
    try {
      json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
      FailureListener listener;
      nlohmann::json::sax_parse(text, &listener);
      ThrowNotJson(text, path, listener, error.what());
    }
    auto lines = ScanLines(text, path);
    return ContentFile(std::move(json), std::move(path), std::move(lines));
  });
}

void ContentFile::CheckNesting(std::string_view text, const std::filesystem::path& path) {
  const std::size_t deep = FindTooDeep(text, kMaxDepth);
  if (deep == std::string_view::npos) return;
  // A text broken before that point is reported as broken.
  FailureListener listener;
  nlohmann::json::sax_parse(text, &listener);
  if (!listener.What().empty()) ThrowNotJson(text, path, listener, "");
  const TextPosition at = PositionOf(text, deep);
  throw ContentError(fmt::format("{}:{}:{}: lists and objects nest more than {} deep here",
                                 path.string(), at.line, at.column, kMaxDepth));
}

int ContentFile::LineOf(const Pointer& at) const {
  auto it = lines_.find(at.to_string());
  return it == lines_.end() ? 0 : it->second;
}

void ContentFile::Fail(const Pointer& at, std::string_view message) const {
  // A missing value is reported on the line of the nearest enclosing one that is there.
  Pointer near = at;
  while (!near.empty() && LineOf(near) == 0) near = near.parent_pointer();
  const int line = LineOf(near);
  if (line == 0) throw ContentError(fmt::format("{}: {}{}", path_.string(), Where(at), message));
  throw ContentError(fmt::format("{}:{}: {}{}", path_.string(), line, Where(at), message));
}

const nlohmann::json& ContentFile::At(const Pointer& at) const {
  if (!json_.contains(at)) Fail(at, "is missing");
  return json_.at(at);
}

const nlohmann::json& ContentFile::Object(const Pointer& at) const {
  const auto& value = At(at);
  if (!value.is_object()) Fail(at, fmt::format("must be an object, not {}", value.type_name()));
  return value;
}

std::string ContentFile::String(const Pointer& at) const {
  const auto& value = At(at);
  if (!value.is_string()) Fail(at, fmt::format("must be a string, not {}", value.type_name()));
  return value.get<std::string>();
}

int ContentFile::Int(const Pointer& at) const {
  const auto& value = At(at);
  if (!value.is_number_integer()) Fail(at, fmt::format("must be an integer, not {}", value.dump()));
  if (value.is_number_unsigned()
          ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
          : value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
    Fail(at, fmt::format("{} is outside the 32-bit integers", value.dump()));
  }
  return static_cast<int>(value.get<std::int64_t>());
}

float ContentFile::Float(const Pointer& at) const {
  const auto& value = At(at);
  if (!value.is_number()) Fail(at, fmt::format("must be a number, not {}", value.dump()));
  const double number = value.get<double>();
  if (number > static_cast<double>(std::numeric_limits<float>::max()) ||
      number < -static_cast<double>(std::numeric_limits<float>::max())) {
    Fail(at, fmt::format("{} is outside the 32-bit floats", value.dump()));
  }
  return static_cast<float>(number);
}

bool ContentFile::Bool(const Pointer& at) const {
  const auto& value = At(at);
  if (!value.is_boolean()) Fail(at, fmt::format("must be true or false, not {}", value.dump()));
  return value.get<bool>();
}

void ContentFile::OnlyFields(const Pointer& at,
                             std::initializer_list<std::string_view> fields) const {
  for (const auto& [name, value] : Object(at).items()) {
    bool known = false;
    for (std::string_view field : fields) known = known || field == name;
    if (!known) Fail(at / name, "is not a field of this record");
  }
}

}  // namespace game

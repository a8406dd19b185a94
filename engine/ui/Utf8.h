#pragma once
// UTF-8 text as the interface handles it: typed text arrives in UTF-8, fonts look up code
// points, and text fields count and edit characters, never bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// Characters (code points) in UTF-8 text.
std::size_t Utf8Length(std::string_view text);

}  // namespace engine

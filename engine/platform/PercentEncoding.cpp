/*
 * Turns text into link-ready form byte by byte; the mail link goes through the same encoder, with
 * '@' also let through in the address.
 */
#include "engine/platform/PercentEncoding.h"

namespace engine {

namespace {

// Explicit ranges, unlike isalnum, do not depend on the locale.
bool Unreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::string Encode(std::string_view value, std::string_view alsoKept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(value.size());
  for (char c : value) {
    if (Unreserved(c) || alsoKept.find(c) != std::string_view::npos) {
      encoded += c;
      continue;
    }
    // A plain char may be negative and would index outside kHex. The two UTF-8 bytes of 'é', 0xC3
    // 0xA9, become %C3%A9.
    const auto byte = static_cast<unsigned char>(c);
    encoded += '%';
    encoded += kHex[byte >> 4];
    encoded += kHex[byte & 0x0f];
  }
  return encoded;
}

}  // namespace

std::string PercentEncode(std::string_view value) { return Encode(value, {}); }

std::string MailtoUrl(std::string_view address, std::string_view subject, std::string_view body) {
  return "mailto:" + Encode(address, "@") + "?subject=" + PercentEncode(subject) +
         "&body=" + PercentEncode(body);
}

}  // namespace engine

#pragma once
// Percent-encoding of values put into a link, so that a value cannot end the part it stands
// in or start another: a subject holding "&body=" stays a subject, a package name holding
// "&x=" stays one parameter.

#include <string>
#include <string_view>

namespace engine {

// Every byte but the unreserved characters (A-Z a-z 0-9 - . _ ~) as %XX, upper-case hex.
// Spaces become %20 (mail apps do not read '+' as a space).
std::string PercentEncode(std::string_view value);

// "mailto:" + address + "?subject=" + subject + "&body=" + body, each part encoded; the
// address keeps its '@'.
std::string MailtoUrl(std::string_view address, std::string_view subject, std::string_view body);

}  // namespace engine

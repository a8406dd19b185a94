/*
 * Pins down percent-encoding byte by byte, then checks that mail links built from it keep each
 * part in its own field.
 */
#include "engine/platform/PercentEncoding.h"

#include <gtest/gtest.h>

#include "engine/platform/UrlOpener.h"

namespace engine {
namespace {

TEST(PercentEncodingTest, KeepsUnreservedAndEncodesEveryOtherByte) {
  struct Case {
    const char* value;
    const char* encoded;
  };
  const Case cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"com.quarrowen.coachbus", "com.quarrowen.coachbus"},
      {" ", "%20"},
      {"a&b=c?d#e/f", "a%26b%3Dc%3Fd%23e%2Ff"},
      {"100%+", "100%25%2B"},
      {"line\nbreak\r", "line%0Abreak%0D"},
      {"\xC3\xA9", "%C3%A9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(PercentEncode(c.value), c.encoded);
  }
}

TEST(PercentEncodingTest, MailLinkPartsCannotSpillIntoEachOther) {
  EXPECT_EQ(MailtoUrl("feedback@quarrowen.com", "Quarrowen feedback", " "),
            "mailto:feedback@quarrowen.com?subject=Quarrowen%20feedback&body=%20");
  // The address keeps its @ but has ? and = escaped, and the subject's & becomes %26, so the link
  // still has one subject, one body and no cc field.
  const std::string link = MailtoUrl("a@b.com?cc=x@y.com", "hi&body=spam", "1 & 2");
  EXPECT_EQ(link, "mailto:a@b.com%3Fcc%3Dx@y.com?subject=hi%26body%3Dspam&body=1%20%26%202");
  EXPECT_TRUE(UrlOpener::IsAllowed(link));
}

}  // namespace
}  // namespace engine

/*
 * Checks that content which cannot be used ends in a content error whose text says where the fault
 * is. The tests go from the outside in: text that does not parse, nesting beyond 64 levels,
 * exceptions thrown while a reader works, values of the wrong kind, and paths that cannot be read.
 * They collect the message with ContentErrorOf, where an empty message stands for no error. The
 * last test reloads the shared assets from the shipped state files and expects no error to be
 * logged.
 */
#include "game/state/ContentFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "StateFixture.h"
#include "game/state/SharedFloat.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedPref.h"
#include "tests/support/TemporaryFolder.h"

namespace game {
namespace {

using testing_support::ContentErrorOf;
using Pointer = ContentFile::Pointer;

struct BadText {
  const char* what;
  const char* text;
  const char* message;  // the whole message, or the start of it
};

TEST(ContentFile, TextThatIsNotJsonNamesTheFileLineAndColumn) {
  const BadText cases[] = {
      {"empty file", "",
       "levels.json:1:1: not valid JSON: syntax error while parsing value - unexpected end of "
       "input"},
      {"missing value", "{\n  \"a\": }",
       "levels.json:2:8: not valid JSON: syntax error while parsing value - unexpected '}'"},
      {"missing comma", "{\n  \"a\": 1\n  \"b\": 2\n}",
       "levels.json:3:5: not valid JSON: syntax error while parsing object"},
      {"cut short", "[1,\n2",
       "levels.json:2:2: not valid JSON: syntax error while parsing array - unexpected end of "
       "input"},
      // The parser throws this one without a position of its own.
      {"number too large for a double", "{\n  \"a\": 1,\n  \"b\": 1e400\n}",
       "levels.json:3:12: not valid JSON: number overflow parsing '1e400'"},
      {"ill-formed UTF-8", "{\"a\": \"\xff\"}",
       "levels.json:1:8: not valid JSON: syntax error while parsing value - invalid string: "
       "ill-formed UTF-8 byte"},
      {"repeated field", "{\n  \"a\": {\n    \"b\": 1,\n    \"b\": 2\n  }\n}",
       "levels.json:4: field 'b' is given twice (first on line 3)"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.what);
    const std::string message =
        ContentErrorOf([&] { ContentFile::Parse(bad.text, "levels.json"); });
    EXPECT_TRUE(message.starts_with(bad.message)) << message;
  }
}

// `depth` lists inside each other, each opened on a line of its own after the first `flat`.
std::string Nested(int depth, int flat = 0) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += i < flat ? "[" : "\n[";
  return text + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(ContentFile, NestingDeeperThanAnyContentIsRefusedWhereItGoesTooDeep) {
  // Brackets on one line take one column each, so the first one beyond the limit of 64 is at
  // column 65.
  const std::string tooDeep = "levels.json:1:65: lists and objects nest more than 64 deep here";
  const struct {
    const char* what;
    std::string text;
    std::string message;  // empty: the text reads
  } cases[] = {
      {"just under the limit", Nested(64, 64), ""},
      {"objects and lists mixed to the limit",
       [] {
         std::string open;
         std::string close;
         // Each turn opens an object and a list, so 32 turns reach 64 levels exactly.
         for (int i = 0; i < 32; ++i) open += "{\"a\": [", close += "]}";
         return open + "1" + close;
       }(),
       ""},
      {"brackets in strings do not count", "[\"" + std::string(200, '[') + "\\\"{{{{\"]", ""},
      {"one over", Nested(65, 65), tooDeep},
      {"objects count too", "[" + std::string(63, '[') + "{\"a\": 1}" + std::string(64, ']'),
       tooDeep},
      {"on a later line", Nested(70, 60),
       "levels.json:6:1: lists and objects nest more than 64 deep here"},
      {"left open", std::string(100, '['), tooDeep},
      // Broken before it nests too deep: the first fault is reported.
      {"broken first", "[1 2" + Nested(100, 100), "levels.json:1:4: not valid JSON: syntax error"},
      {"200,000 deep", Nested(200'000, 200'000), tooDeep},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.what);
    const std::string message =
        ContentErrorOf([&] { ContentFile::Parse(bad.text, "levels.json"); });
    // Every string starts with the empty string, so a case without an error needs its own exact
    // comparison.
    if (bad.message.empty()) {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_TRUE(message.starts_with(bad.message)) << message;
    }
  }
}

TEST(ContentFile, EveryFailureWhileReadingBecomesAContentErrorNamingTheFile) {
  const ContentFile file = ContentFile::Parse("{\"name\": \"Town Hopper\"}", "buses.json");
  // The last case throws an int, which carries no text, so the message ends without a reason.
  // Running out of memory gets a fixed wording instead of the exception's text.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { throw std::bad_alloc(); }, "buses.json: too large to read (out of memory)"},
      // A reader that asks the JSON library for the wrong kind of value.
      {[&] { static_cast<void>(file.Json().at("name").get<int>()); },
       "buses.json: cannot be read: [json.exception.type_error.302] type must be number, but is "
       "string"},
      {[] { throw std::length_error("vector"); }, "buses.json: cannot be read: vector"},
      {[] { throw 7; }, "buses.json: cannot be read"},
  };
  for (const auto& [read, message] : cases) {
    EXPECT_EQ(ContentErrorOf([&] { ContentFile::Guarded("buses.json", read); }), message);
  }
  // A content error passes as it is.
  EXPECT_EQ(ContentErrorOf(
                [&] { ContentFile::Guarded("other.json", [&] { file.Int(Pointer("/name")); }); }),
            "buses.json:1: field 'name': must be an integer, not \"Town Hopper\"");
}

TEST(ContentFile, ValuesOfTheWrongKindNameTheirLineAndPath) {
  // Both large integers lie one step outside the 32-bit range, and 1e39 fits a double but exceeds
  // the largest float, about 3.4e38. The text therefore parses, and the faults show when a typed
  // value is asked for.
  const ContentFile file = ContentFile::Parse(
      "{\n"
      "  \"count\": 2147483648,\n"
      "  \"ratio\": 1e39,\n"
      "  \"whole\": 1.5,\n"
      "  \"flag\": 1,\n"
      "  \"nested\": {\n"
      "    \"name\": 7\n"
      "  },\n"
      "  \"low\": -2147483649\n"
      "}",
      "buses.json");
  // A field at the top level is named alone, a nested one by its whole path. OnlyFields takes the
  // permitted names: it objects to name and says nothing of the permitted speed, which is absent.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { file.Int(Pointer("/count")); },
       "buses.json:2: field 'count': 2147483648 is outside the 32-bit integers"},
      {[&] { file.Int(Pointer("/low")); },
       "buses.json:9: field 'low': -2147483649 is outside the 32-bit integers"},
      {[&] { file.Float(Pointer("/ratio")); },
       "buses.json:3: field 'ratio': 1e+39 is outside the 32-bit floats"},
      {[&] { file.Int(Pointer("/whole")); },
       "buses.json:4: field 'whole': must be an integer, not 1.5"},
      {[&] { file.Bool(Pointer("/flag")); },
       "buses.json:5: field 'flag': must be true or false, not 1"},
      {[&] { file.String(Pointer("/nested/name")); },
       "buses.json:7: '/nested/name': must be a string, not number"},
      // A missing value is placed on the line of the object that lacks it.
      {[&] { file.Int(Pointer("/nested/speed")); }, "buses.json:6: '/nested/speed': is missing"},
      {[&] { file.OnlyFields(Pointer("/nested"), {"speed"}); },
       "buses.json:7: '/nested/name': is not a field of this record"},
  };
  for (const auto& [read, message] : cases) EXPECT_EQ(ContentErrorOf(read), message);
}

TEST(ContentFile, UnreadablePathsSayWhy) {
  const test_support::TemporaryFolder folder("quarrowen-content");
  const auto missing = folder / "no-such-file.json";
  EXPECT_EQ(ContentErrorOf([&] { ContentFile::Load(missing); }),
            missing.string() + ": cannot be read (No such file or directory)");
  // A folder would otherwise read as an empty file.
  EXPECT_EQ(ContentErrorOf([&] { ContentFile::Load(folder.Path()); }),
            folder.Path().string() + ": is a folder, not a content file");
}

using ShippedStateContent = testing_support::StateFixture;

TEST_F(ShippedStateContent, LoadsWithoutErrorsAndAcceptsWrites) {
  SharedGlobalVariables::Instance();
  for (const char* name : {"MissionTimeLeft", "DistanceToTarget", "BusSpeed"})
    SharedFloat::Asset(name);
  SharedPref& prefs = SharedPref::Instance();
  // Clearing the console after the assets were first fetched leaves just the messages of the
  // reload to be checked.
  engine::Console::Clear();
  ReloadSharedAssets();
  EXPECT_FALSE(LoggedAnError());
  // The reference was taken before the reload and is used after it, so a reload has to keep the
  // object in place.
  EXPECT_TRUE(prefs.SetBool(prefs.PrefVar().SoundSetting(), true));
}

}  // namespace
}  // namespace game

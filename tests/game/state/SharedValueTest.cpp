/*
 * Checks the named shared values: an authored value is read from JSON, OnAfterDeserialize makes
 * the runtime copy from it, and code then reads and changes that copy through the object that
 * Asset returns for a name. A reload starts the copy again from the authored value. Further tests
 * cover a file that lacks an asset, which then starts at zero, and values of the wrong type, which
 * are refused.
 */
#include "game/state/SharedValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "StateFixture.h"
#include "game/state/ContentFile.h"
#include "game/state/SharedBool.h"
#include "game/state/SharedFloat.h"
#include "game/state/SharedInt.h"
#include "game/state/SharedString.h"

namespace game {
namespace {

using testing_support::ContentErrorOf;
using SharedValueTest = testing_support::StateFixture;

// Each value differs from its type's zero value, so a load that did nothing cannot pass.
constexpr const char* kValues = R"({
  "SharedBool": {"EngineOn": {"_value": true}},
  "SharedInt": {"Passengers": {"_value": 7}},
  "SharedFloat": {"MissionTimeLeft": {"_value": 90.5}},
  "SharedString": {"Destination": {"_value": "Harbour"}}
})";

TEST_F(SharedValueTest, ShippedHudValuesStartAtZero) {
  for (const char* name : {"MissionTimeLeft", "DistanceToTarget", "BusSpeed"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SharedFloat::Asset(name).Value(), 0.0f);
  }
  EXPECT_FALSE(LoggedAnError());
}

TEST_F(SharedValueTest, EachNamedAssetIsOneObjectResetOnEveryLoad) {
  WriteStateFile("shared_values.json", kValues);
  ReloadSharedAssets();
  SharedBool& engineOn = SharedBool::Asset("EngineOn");
  SharedInt& passengers = SharedInt::Asset("Passengers");
  SharedFloat& timeLeft = SharedFloat::Asset("MissionTimeLeft");
  SharedString& destination = SharedString::Asset("Destination");
  EXPECT_TRUE(engineOn.value());
  EXPECT_EQ(passengers.value(), 7);
  EXPECT_EQ(timeLeft.Value(), 90.5f);
  EXPECT_EQ(destination.value(), "Harbour");

  engineOn.value(false);
  passengers.value(3);
  timeLeft.Value(12.0f);
  destination.value("Depot");
  // GetValueFromPref must leave the 12 set above alone, as the lookup by name below shows.
  timeLeft.GetValueFromPref();
  // Whoever asks by name next (another scene's display) sees the same runtime copy.
  EXPECT_EQ(&SharedFloat::Asset("MissionTimeLeft"), &timeLeft);
  EXPECT_EQ(SharedFloat::Asset("MissionTimeLeft").Value(), 12.0f);
  EXPECT_FALSE(SharedBool::Asset("EngineOn").value());
  EXPECT_EQ(SharedInt::Asset("Passengers").value(), 3);
  EXPECT_EQ(SharedString::Asset("Destination").value(), "Depot");

  ReloadSharedAssets();
  // The references taken before the reload still serve: loading refills the same objects, so 3
  // passengers goes back to 7.
  EXPECT_TRUE(engineOn.value());
  EXPECT_EQ(passengers.value(), 7);
  EXPECT_EQ(timeLeft.Value(), 90.5f);
  EXPECT_EQ(destination.value(), "Harbour");
}

TEST_F(SharedValueTest, AnAssetTheFileLacksIsLoggedAndStartsAtZero) {
  EXPECT_EQ(SharedInt::Asset("Unauthored").value(), 0);
  EXPECT_TRUE(engine::Console::Contains(StateFile("shared_values.json").string() +
                                        ":3: field 'SharedInt': has no asset named 'Unauthored'"));
}

TEST_F(SharedValueTest, AValueOfAnotherTypeIsRefusedWithItsLine) {
  const auto file = ContentFile::Parse(R"({
  "SharedInt": {"Passengers": {"_value": 1.5}},
  "SharedBool": {"EngineOn": {"_value": 1}},
  "SharedFloat": {"Speed": {"_value": "fast"}, "Distance": {"value": 3.0}},
  "SharedString": {"Destination": {"_value": null}}
})",
                                       "shared_values.json");
  // Values are not converted: 1.5 is not cut to 1, and 1 is not taken as true. Under Distance the
  // name lacks its underscore and fails as an unknown field. The cases hold the file by reference,
  // so it must outlive them.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { SharedInt(4).ReadAuthored(file, "Passengers"); },
       "'/SharedInt/Passengers/_value': must be an integer, not 1.5"},
      {[&] { SharedBool(false).ReadAuthored(file, "EngineOn"); },
       "'/SharedBool/EngineOn/_value': must be true or false, not 1"},
      {[&] { SharedFloat(0.f).ReadAuthored(file, "Speed"); },
       "'/SharedFloat/Speed/_value': must be a number, not \"fast\""},
      {[&] { SharedFloat(0.f).ReadAuthored(file, "Distance"); },
       "'/SharedFloat/Distance/value': is not a field of this record"},
      {[&] { SharedString("x").ReadAuthored(file, "Destination"); },
       "'/SharedString/Destination/_value': must be a string, not null"},
  };
  for (const auto& [read, message] : cases) {
    const std::string error = ContentErrorOf(read);
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
  // An unknown section is refused even though the read asked for SharedInt.
  EXPECT_EQ(ContentErrorOf([&] {
              SharedInt().ReadAuthored(ContentFile::Parse(R"({"SharedDouble": {}})", "v.json"),
                                       "X");
            }),
            "v.json:1: field 'SharedDouble': is not a field of this record");

  // A refused value leaves the asset as it was.
  SharedInt passengers(4);
  // The step that follows sets the runtime value from the authored one, so it would expose a
  // half-finished read; 4 shows that the refused 1.5 changed neither.
  ContentErrorOf([&] { passengers.ReadAuthored(file, "Passengers"); });
  passengers.OnAfterDeserialize();
  EXPECT_EQ(passengers.value(), 4);
}

}  // namespace
}  // namespace game

/*
 * Checks the state that the menu and the gameplay scene share: authored values come from a content
 * file, runtime copies are taken from them at each load, and the setters change just the copies.
 * One test drives two probe components through scene loads to show that a change made in one scene
 * reaches the other. Others feed the reader good and faulty files and look for the exact message
 * and for values left as they were. ReadAuthored fills the authored side; OnAfterDeserialize then
 * makes the runtime copies.
 */
#include "game/state/SharedGlobalVariables.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "StateFixture.h"
#include "engine/core/Engine.h"
#include "game/state/ContentFile.h"
#include "game/state/SceneList.h"

namespace game {
namespace {

using testing_support::ContentErrorOf;
using SharedGlobalVariablesTest = testing_support::StateFixture;

constexpr int kFreeModeLevel = std::numeric_limits<int>::min();

// Every authored value differs from the type's zero and from the others, so that a runtime
// copy reset from the wrong authored field shows.
constexpr const char* kAuthored = R"({
  "_value": 7,
  "_gameModeValue": "LevelsMode",
  "_gameSceneModeValue": "GamePlay",
  "_menuScreenSelectionModeValue": "Shop",
  "_vehicalSelectionModeValue": "FromFreeMode",
  "_gameBalanceValue": 450
})";

void ExpectAuthored(const SharedGlobalVariables& state) {
  EXPECT_EQ(state.LevelNo(), 7);
  EXPECT_EQ(state.GamePlayingMode(), GameMode::LevelsMode);
  EXPECT_EQ(state.GameCurrentSceneMode(), GameSceneMode::GamePlay);
  EXPECT_EQ(state.MenuCurrentScreenSelection(), MenuScreenSelectionMode::Shop);
  EXPECT_EQ(state.VehicalCurrentSelectionMode(), VehicalSelectionMode::FromFreeMode);
  EXPECT_EQ(state.GameBalance(), 450);
}

TEST_F(SharedGlobalVariablesTest, ShippedValuesLeaveTheModeUnchosen) {
  // A gameplay scene started directly finds no mode and takes the director's own choices.
  const auto& state = SharedGlobalVariables::Instance();
  EXPECT_EQ(state.GamePlayingMode(), GameMode::None);
  EXPECT_EQ(state.LevelNo(), 1);
}

TEST_F(SharedGlobalVariablesTest, EveryLoadResetsEachRuntimeCopyFromItsAuthoredValue) {
  // The file has to be in place before the reload, which is what reads it.
  WriteStateFile("shared_global_variables.json", kAuthored);
  ReloadSharedAssets();
  auto& state = SharedGlobalVariables::Instance();
  {
    SCOPED_TRACE("fresh process");
    ExpectAuthored(state);
  }
  // Each field gets a value other than its authored one, so a field that the next load fails to
  // reset shows up. The reads that follow prove that the changes were taken in the first place.
  state.LevelNo(kFreeModeLevel);
  state.GamePlayingMode(GameMode::FreeMode);
  state.GameCurrentSceneMode(GameSceneMode::MainMenu);
  state.MenuCurrentScreenSelection(MenuScreenSelectionMode::Vehical);
  state.VehicalCurrentSelectionMode(VehicalSelectionMode::FromLevelMode);
  state.GameBalance(1000);
  EXPECT_EQ(state.LevelNo(), kFreeModeLevel);
  EXPECT_EQ(state.GamePlayingMode(), GameMode::FreeMode);
  EXPECT_EQ(state.GameCurrentSceneMode(), GameSceneMode::MainMenu);
  EXPECT_EQ(state.MenuCurrentScreenSelection(), MenuScreenSelectionMode::Vehical);
  EXPECT_EQ(state.VehicalCurrentSelectionMode(), VehicalSelectionMode::FromLevelMode);
  EXPECT_EQ(state.GameBalance(), 1000);
  ReloadSharedAssets();
  SCOPED_TRACE("after a restart");
  // Uses the reference from before the reload, so the values have to be reset inside the same
  // object.
  ExpectAuthored(state);
}

// What the menu and the gameplay scene hand each other, seen from their first frames.
struct HandOver {
  // Counted here rather than in the probe, as a new probe is made at every load of the menu and
  // could not carry a count from one visit to the next.
  int menuVisits = 0;
  MenuScreenSelectionMode menuOpenedOn = MenuScreenSelectionMode::None;
  GameMode gameplayMode = GameMode::None;
  int gameplayLevel = 0;
};

class MenuProbe : public engine::Component {
 public:
  explicit MenuProbe(HandOver* seen) : seen_(seen) {}
  void OnFirstFrame() override {
    auto& state = SharedGlobalVariables::Instance();
    seen_->menuOpenedOn = state.MenuCurrentScreenSelection();
    // Only the first visit goes on to gameplay. The gameplay probe always returns to the menu, so
    // without this the two scenes would load each other until the frames ran out. The second visit
    // overwrites menuOpenedOn, which then holds the screen that gameplay chose.
    if (++seen_->menuVisits == 1) {  // the free-mode button
      state.GamePlayingMode(GameMode::FreeMode);
      state.LevelNo(kFreeModeLevel);
      GetEngine().LoadScene(kGameplayScene.name);
    }
  }

 private:
  HandOver* seen_;
};

class GameplayProbe : public engine::Component {
 public:
  explicit GameplayProbe(HandOver* seen) : seen_(seen) {}
  void OnFirstFrame() override {
    auto& state = SharedGlobalVariables::Instance();
    seen_->gameplayMode = state.GamePlayingMode();
    seen_->gameplayLevel = state.LevelNo();
    // The heads-up display's next-level button.
    state.GameCurrentSceneMode(GameSceneMode::MainMenu);
    state.MenuCurrentScreenSelection(MenuScreenSelectionMode::Vehical);
    state.VehicalCurrentSelectionMode(VehicalSelectionMode::FromLevelMode);
    GetEngine().LoadScene(kMenuScene.buildIndex);
  }

 private:
  HandOver* seen_;
};

TEST_F(SharedGlobalVariablesTest, ChangesCrossSceneLoadsBothWays) {
  // Declared before the engine, so it is still there when the engine destroys the probes that
  // point to it.
  HandOver seen;
  engine::Engine engine;
  engine.RegisterScene(kMenuScene.buildIndex, kMenuScene.Name(), [&seen](engine::Scene& scene) {
    scene.CreateObject("menu").AddComponent<MenuProbe>(&seen);
  });
  engine.RegisterScene(kGameplayScene.buildIndex, kGameplayScene.Name(),
                       [&seen](engine::Scene& scene) {
                         scene.CreateObject("director").AddComponent<GameplayProbe>(&seen);
                       });
  engine.LoadScene(kMenuScene.buildIndex);
  // Three scenes take their turn, menu, gameplay and menu again, and six frames are enough for the
  // first frame of each.
  engine.RunFrames(6, 0.02f);

  EXPECT_EQ(seen.menuVisits, 2);
  EXPECT_EQ(seen.gameplayMode, GameMode::FreeMode);
  EXPECT_EQ(seen.gameplayLevel, kFreeModeLevel);
  EXPECT_EQ(seen.menuOpenedOn, MenuScreenSelectionMode::Vehical);
  EXPECT_EQ(SharedGlobalVariables::Instance().VehicalCurrentSelectionMode(),
            VehicalSelectionMode::FromLevelMode);
  // Free mode's level number stays until a level button sets one.
  EXPECT_EQ(SharedGlobalVariables::Instance().LevelNo(), kFreeModeLevel);
}

TEST_F(SharedGlobalVariablesTest, BadFileIsRefusedWholeWithItsLineAndField) {
  struct Case {
    const char* what;
    const char* from;  // replaced in the good file
    const char* to;
    const char* message;
  };
  const Case cases[] = {
      {"unknown mode", "\"LevelsMode\"", "\"Levels\"",
       "shared_global_variables.json:3: field '_gameModeValue': 'Levels' is none of None, "
       "FreeMode, LevelsMode"},
      {"mode as a number", "\"Shop\"", "7",
       "shared_global_variables.json:5: field '_menuScreenSelectionModeValue': must be a string, "
       "not number"},
      {"level too large", "7", "2147483648",
       "shared_global_variables.json:2: field '_value': 2147483648 is outside the 32-bit integers"},
      {"balance not whole", "450", "450.5",
       "shared_global_variables.json:7: field '_gameBalanceValue': must be an integer, not 450.5"},
      {"misspelt field", "\"_vehicalSelectionModeValue\"", "\"_vehicleSelectionModeValue\"",
       "shared_global_variables.json:6: field '_vehicleSelectionModeValue': is not a field of this "
       "record"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.what);
    std::string text = kAuthored;
    text.replace(text.find(bad.from), std::string(bad.from).size(), bad.to);
    SharedGlobalVariables state;
    // The good file is read first and the faulty one into the same object, so that there are known
    // values to keep.
    state.ReadAuthored(ContentFile::Parse(kAuthored, "shared_global_variables.json"));
    EXPECT_EQ(ContentErrorOf([&] {
                state.ReadAuthored(ContentFile::Parse(text, "shared_global_variables.json"));
              }),
              bad.message);
    // Nothing of a bad file is taken, not even the fields read before the fault.
    state.OnAfterDeserialize();
    // The getters return the runtime copies, so the authored values had to be copied over before
    // they could be compared here.
    ExpectAuthored(state);
  }
  const std::string missing = ContentErrorOf([] {
    SharedGlobalVariables().ReadAuthored(
        ContentFile::Parse("{\n  \"_value\": 1\n}", "shared_global_variables.json"));
  });
  EXPECT_EQ(missing, "shared_global_variables.json:1: field '_gameModeValue': is missing");
}

TEST_F(SharedGlobalVariablesTest, BadFileOnLoadIsLoggedAndTheGameGoesOn) {
  WriteStateFile("shared_global_variables.json", "{\n  \"_value\": 3,\n  \"_gameModeValue\": 2\n}");
  ReloadSharedAssets();
  EXPECT_TRUE(
      engine::Console::Contains(StateFile("shared_global_variables.json").string() +
                                ":3: field '_gameModeValue': must be a string, not number"));
  EXPECT_EQ(SharedGlobalVariables::Instance().GamePlayingMode(), GameMode::None);
}

}  // namespace
}  // namespace game

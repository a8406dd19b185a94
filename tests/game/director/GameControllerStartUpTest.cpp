// The director's start-up: the mode and level chosen, the bus placed and braked, the trip's
// targets and passengers, the opening instruction and "Play", and the route target.

#include "DirectorScene.h"

namespace director_test {
namespace {

class GameControllerStartUpTest : public DirectorScene {};

// One row sets what the shared state asks for and the two debug settings given to the director,
// then the mode, selected level and loaded level that must come of them.
struct ModeCase {
  const char* name;
  game::GameMode shared;
  int sharedLevel;
  bool debugFree;
  int debugLevel;
  game::GameMode mode;
  int selectedLevel;
  int levelIndex;  // into the level list; -1: the free-mode level
};

// Each case builds a fresh scene, so the mode and level number left in the shared state by one row
// are set again before the next director is made.
class GameControllerModeTest : public DirectorScene,
                               public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GameControllerModeTest, ChoosesTheModeAndLoadsItsLevel) {
  const ModeCase& c = GetParam();
  BuildWorld();
  AddLevel({{{0}, 1}});
  AddLevel({{{2}, 3}});
  globals.GamePlayingMode(c.shared);
  globals.LevelNo(c.sharedLevel);
  // Cleared first, so that GamePlay found after the start-up can only have been set during it.
  globals.GameCurrentSceneMode(game::GameSceneMode::None);
  AddDirector(c.debugFree, c.debugLevel);
  StartUp();
  EXPECT_EQ(director->GamePlayingMode(), c.mode);
  EXPECT_EQ(director->selectedLevel, c.selectedLevel);
  const game::Level* expected = c.levelIndex < 0
                                    ? &levels->FreeModeLevel()
                                    : &levels->LevelsList()[static_cast<std::size_t>(c.levelIndex)];
  EXPECT_EQ(director->CurrentLevel(), expected);
  if (c.levelIndex >= 0) {
    // The list counts from 0 and LevelNo from 1: the case with levelIndex 1 must load the level
    // whose LevelNo is 2.
    EXPECT_EQ(director->CurrentLevel()->LevelNo, c.levelIndex + 1);
  }
  // What counts is the mode the shared state held beforehand, not the one chosen. NoModeDebugLevel
  // ends in LevelsMode too, yet its scene mode stays None.
  EXPECT_EQ(globals.GameCurrentSceneMode(), c.shared == game::GameMode::LevelsMode
                                                ? game::GameSceneMode::GamePlay
                                                : game::GameSceneMode::None);
}

// Without a shared mode the debug settings decide: NoModeDebugLevel takes debug level 2 over
// shared level 1, and NoModeDebugFree ends with -100 as its selected level. With a shared mode
// they are ignored: LevelsModeLevel1 plays level 1 although debug asks for free mode and level 2.
// FreeMode keeps the shared 2 as selected level but loads the free-mode level.
INSTANTIATE_TEST_SUITE_P(Modes, GameControllerModeTest,
                         ::testing::Values(ModeCase{"NoModeDebugFree", game::GameMode::None, 2,
                                                    true, 2, game::GameMode::FreeMode, -100, -1},
                                           ModeCase{"NoModeDebugLevel", game::GameMode::None, 1,
                                                    false, 2, game::GameMode::LevelsMode, 2, 1},
                                           ModeCase{"LevelsModeLevel1", game::GameMode::LevelsMode,
                                                    1, true, 2, game::GameMode::LevelsMode, 1, 0},
                                           ModeCase{"FreeMode", game::GameMode::FreeMode, 2, false,
                                                    1, game::GameMode::FreeMode, 2, -1}),
                         [](const ::testing::TestParamInfo<ModeCase>& param) {
                           // GoogleTest makes this part of the test's name, so a new row needs a
                           // unique name of letters and digits.
                           return std::string(param.param.name);
                         });

TEST_F(GameControllerStartUpTest, SetsUpTheTripAndPlacesTheBus) {
  BuildWorld();
  // Passengers wait at platform 0 for a ride to platform 2. The last 2 is the number of
  // passengers, which the stand's count below confirms; the 0.0f and false make the trip untimed.
  AddLevel({{{0}, 2, 100, 0.0f, false, 2}});
  // The start point is turned away from the default direction, so the check of the forward vectors
  // covers its rotation as well as its position.
  startPoint->GetTransform().Rotation(engine::EulerRotation({0, 90, 0}));
  AddDirector();
  // Before the 0.2 s wait ends nothing is set up, but the callbacks are wired.
  Frame();
  EXPECT_EQ(director->_gameCallBackMethods.Get(), hud.display);
  EXPECT_EQ(director->CurrentLevel(), nullptr);
  StartUp();

  const engine::Transform& placed = bus.root->GetTransform();
  EXPECT_NEAR(engine::Distance(placed.Position(), {0, 0.5f, -100}), 0.0f, 1e-4f);
  EXPECT_NEAR(engine::Distance(placed.Forward(), startPoint->GetTransform().Forward()), 0.0f,
              1e-4f);
  EXPECT_EQ(bus.manager->VehicalStatus(), game::VehicalStatus::Vacant);
  EXPECT_EQ(chase->Target(), bus.root);
  EXPECT_EQ(minimap->Target(), &bus.root->GetTransform());

  // Both ends of the trip get their role and report to the director from the start, but just the
  // pick-up is selected, lit and given its sphere. The drop must stay dark while passengers are
  // still waiting.
  EXPECT_EQ(Plat(0).ServiceType(), game::PlateformLocationType::Pickup);
  EXPECT_EQ(Plat(2).ServiceType(), game::PlateformLocationType::Drop);
  EXPECT_EQ(Plat(0).plateFormCallback.Get(), director);
  EXPECT_EQ(Plat(2).plateFormCallback.Get(), director);
  EXPECT_TRUE(Plat(0).IsLocationSelectedForTarget());
  EXPECT_TRUE(platforms[0].indicator->ActiveSelf());
  EXPECT_TRUE(SphereOn(0));
  EXPECT_FALSE(Plat(2).IsLocationSelectedForTarget());
  EXPECT_FALSE(SphereOn(2));
  EXPECT_FALSE(StandVolumeOn(0));
  EXPECT_FALSE(StandVolumeOn(2));
  EXPECT_TRUE(route.pathNeeded);
  EXPECT_EQ(director->CurrentLevel()->CurrentLevelReward(), 0);

  // Fatal on purpose: with an empty stand the loop below would check nothing and pass.
  ASSERT_EQ(Stand(0).Characters().size(), 2u);
  for (const auto& ref : Stand(0).Characters()) {
    const game::CharachterController& passenger = Need(ref.Get());
    EXPECT_EQ(passenger.Status(), game::CharacterStatus::Waiting);
    EXPECT_EQ(passenger.CurrentBusStand(), &Stand(0));
  }

  // The opening instruction; "Play" shows the driving panel and a pick-up marker at A.
  EXPECT_EQ(LastMessage().messegeType, game::MessegeType::PickInfo);
  EXPECT_EQ(LastMessage().TitleMessege, "Instruction");
  EXPECT_EQ(LastMessage().Messege, "Pick up at 0");
  EXPECT_EQ(LastMessage().BtnText, "Play");
  EXPECT_TRUE(LastMessage().isButtonShow);
  EXPECT_FALSE(DrivingPanelShown());
  EXPECT_FALSE(Shown(hud.display->_targetCashObject));
  PressPick();
  Frame();
  EXPECT_TRUE(DrivingPanelShown());
  EXPECT_EQ(Markers(game::IconType::Pick), 1u);
  EXPECT_EQ(Markers(game::IconType::Drop), 0u);
  // The marker counted above gives this loop something to check; whatever map items exist must
  // point at the pick-up, hidden ones included in the search.
  for (auto* item : scene().FindObjectsOfType<game::MapItem>(true)) {
    EXPECT_EQ(item->Target.Get(), &Plat(0).GetTransform());
  }
  // Pressing "Play" on an untimed trip must leave the clock alone; PlayStartsTheTimerOfATimedTrip
  // is the counterpart.
  EXPECT_FALSE(hud.display->isTimerRequired);
  EXPECT_TRUE(director->_timerRoutine.Empty());
}

TEST_F(GameControllerStartUpTest, ForcesTheHandbrakeForTwoSecondsOnly) {
  BuildWorld();
  AddLevel({{{0}, 1}});
  AddDirector();
  // The level appears when the start-up wait ends, so this moment serves as the start of the two
  // seconds.
  RunUntil([&] { return director->CurrentLevel() != nullptr; }, 1.0f);
  const float braked = Now();
  int forced = 0;
  while (Now() < braked + 1.95f) {
    // The brake is let go before each frame, so a reading of 1 afterwards means that this very
    // frame applied it again. A brake set once at the start would be counted at most once.
    vehicle->HandbrakeInput(0.0f);
    Frame();
    if (vehicle->HandbrakeInput() == 1.0f) ++forced;
  }
  EXPECT_GE(forced, 96);  // every frame of the two seconds
  // 1.95 s and 0.2 s bring the clock past the two seconds. The brake is then let go once more and
  // must stay off for a whole second.
  Run(0.2f);
  vehicle->HandbrakeInput(0.0f);
  Run(1.0f);
  EXPECT_EQ(vehicle->HandbrakeInput(), 0.0f);
}

TEST_F(GameControllerStartUpTest, PlayStartsTheTimerOfATimedTrip) {
  BuildWorld();
  AddLevel({{{0}, 1, 100, 45.0f, true}});
  AddDirector();
  StartUp();
  PressPick();
  Frame();
  EXPECT_TRUE(hud.display->isTimerRequired);
  EXPECT_FALSE(director->_timerRoutine.Empty());
  // One frame after "Play" no second has been counted yet, so both the director's value and the
  // readout still show the full limit.
  EXPECT_FLOAT_EQ(director->timerReverse, 45.0f);
  EXPECT_FLOAT_EQ(timer.Value(), 45.0f);
}

TEST_F(GameControllerStartUpTest, CashLevelShowsItsTargetAndTimesTheTripByTheRoute) {
  BuildWorld();
  game::Level& cash = AddLevel({{{0}, 1}});
  cash._levelTargetMode = game::LevelTargetMode::CashTarget;
  cash._isLevelEarndReward = 1000;
  // The cash level gets a blank point in place of a prepared trip, so the time limit checked below
  // has to come from the start-up.
  cash.CurrentPoint = std::make_shared<game::Point>();
  route.length = 440.0f;
  AddDirector();
  StartUp();
  Frame();
  EXPECT_TRUE(Shown(hud.display->_targetCashObject));
  // A route of 440 gives 40 s, or 11 units of length to a second; the cash trips elsewhere get 50
  // s from 550 at the same rate.
  EXPECT_FLOAT_EQ(director->CurrentLevel()->CurrentPoint->TimeLimit, 40.0f);
}

TEST_F(GameControllerStartUpTest, StartUpStopsWhereItsContentFails) {
  BuildWorld();
  AddLevel({{{0}, 1}});
  AddLevel({{{}, 1}});  // no pick-up platform
  // Level 3 is past the end of the two-level list, and level 2 exists but has no pick-up. Both
  // must stop the start-up before the bus is moved.
  for (int level : {3, 2}) {
    SCOPED_TRACE(level);
    globals.GamePlayingMode(game::GameMode::LevelsMode);
    globals.LevelNo(level);
    game::GameController& made = AddDirector();
    // Long enough to pass the 0.2 s wait, so an untouched bus means that the start-up gave up and
    // not that it had yet to begin.
    Run(0.5f);
    EXPECT_EQ(bus.root->GetTransform().Position().z, -200.0f) << "the bus was placed";
    EXPECT_TRUE(LastMessage().TitleMessege.empty()) << "an instruction was shown";
    // The director goes, and a frame passes, before the next round adds its own; two of them in
    // one scene would act on the same bus.
    made.Object().Destroy();
    Frame();
  }
}

TEST_F(GameControllerStartUpTest, ResetRigidBodyReleasesOnlyAHeldBus) {
  BuildWorld();
  AddLevel({{{0}, 1}});
  AddDirector();
  StartUp();
  Run(2.5f);  // past the start-up brake
  director->isStoped = false;
  // A value between 0 and 1 shows interference either way: releasing the bus or braking it would
  // both change 0.7.
  vehicle->HandbrakeInput(0.7f);
  director->ResetRigidBody();
  Frame();
  EXPECT_FLOAT_EQ(vehicle->HandbrakeInput(), 0.7f);

  // FreezPlayer is a routine, so it has to be started through the director and given a frame
  // before the bus is held.
  director->StartRoutine(director->FreezPlayer(true));
  Frame();
  EXPECT_TRUE(Held());
  director->ResetRigidBody();
  Frame();
  EXPECT_TRUE(Released());
}

TEST_F(GameControllerStartUpTest, RouteTargetMeasuresFromTheNodeNearestTheBus) {
  BuildWorld();
  AddLevel({{{0}, 1}});
  AddDirector();
  StartUp();
  // Two nodes equally far from the bus (at z = -100): the first listed is the start.
  game::GraphNode& first = BuildNode(scene(), "1", {10, 0.5f, -100});
  // Both near nodes are 10 units from the bus, one on each side, while the node at z = 300 is 400
  // away.
  game::GraphNode& second = BuildNode(scene(), "2", {-10, 0.5f, -100});
  game::GraphNode& far = BuildNode(scene(), "3", {0, 0, 300});
  game::GraphNode& target = BuildNode(scene(), "9", {0, 0, 0});

  route.length = 7.0f;
  director->OnStationSelectForTarget(target);  // no nodes: the length stays
  EXPECT_FLOAT_EQ(route.length, 7.0f);
  EXPECT_EQ(route.TargetNode(), &target);

  // The far node leads the list, so taking the first entry without measuring would fail; of the
  // two equal ones, the earlier must win.
  route.nodes = {&far, &first, &second};
  route.pathLength = 123.0f;
  // Cleared so that the true checked below must come from this call.
  route.pathNeeded = false;
  director->OnStationSelectForTarget(target);
  ASSERT_EQ(route.pathsAsked.size(), 1u);
  EXPECT_EQ(route.pathsAsked[0].first, &first);
  EXPECT_EQ(route.pathsAsked[0].second, &target);
  EXPECT_FLOAT_EQ(route.length, 123.0f);
  EXPECT_TRUE(route.pathNeeded);

  // Without a target on the tracker the length stays as it was.
  route.target.Reset();
  // A length other than the 123 already stored, so a measurement made by mistake would show.
  route.pathLength = 5.0f;
  director->GetDistanceFromPathNode(target);
  EXPECT_FLOAT_EQ(route.length, 123.0f);
}

// A served stop's marker and its minimap icon are hidden, not thrown away: the next time
// that kind of stop is the target, the same marker is pointed at it and shown again.
TEST_F(GameControllerStartUpTest, ATargetMarkerIsHiddenWhenServedAndShownAgainForTheNext) {
  BeginLevel({{{0}, 1, 100, 0.0f, false}});
  // Kept as a reference so that its address can be compared after the marker has been hidden and
  // shown again.
  game::MapItem& marker = Need(director->cacheItemPick.Get());
  EXPECT_EQ(marker.Target.Get(), &Plat(0).GetTransform());

  director->ClearPickLocationFromMapOnPick();
  Frame();
  EXPECT_EQ(Markers(game::IconType::Pick), 0u);

  director->InitPickLocationTargetIcon();
  Frame();
  EXPECT_EQ(director->cacheItemPick.Get(), &marker);
  EXPECT_EQ(Markers(game::IconType::Pick), 1u);
  EXPECT_EQ(marker.Target.Get(), &Plat(0).GetTransform());
}

}  // namespace
}  // namespace director_test

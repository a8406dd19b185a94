#pragma once
// A small gameplay scene for the director's tests, on real physics and the real HUD: a pool
// of platforms A, B, C, D ... 40 m apart along +X (bay along +Z, kerb on the bus's right),
// a kinematic bus with a vehicle controller, a passenger factory, a chase camera with its
// cinematic switch, the two marker templates, a route that records what the director asks
// of it, and one level list the test fills in. Fixed 0.02 s frames, a seeded random source,
// a fresh preference store. Driving is done by hand: the bus is put into a bay and given a
// speed along its forward axis.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/minimap/MinimapView.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/DrivingButtons.h"
#include "engine/vehicle/VehicleController.h"
#include "game/director/CenamaticCamera.h"
#include "game/director/DirectorRoute.h"
#include "game/director/GameController.h"
#include "game/director/Level.h"
#include "game/director/LevelsCollector.h"
#include "game/director/PlatformInstanceManager.h"
#include "game/director/VehicalsInstanceManager.h"
#include "game/hud/HudFixture.h"
#include "game/hud/MessageDialogGamePlay.h"
#include "game/hud/MessagePanel.h"
#include "game/hud/UIController.h"
#include "game/navigation/MapItem.h"
#include "game/stops/StopsBuilders.h"

namespace director_test {

using namespace stops_test;  // NOLINT: the stop scenes' builders read better unqualified

// The route the director drives: records what it is told, answers with a fixed length.
struct FakeRoute : game::DirectorRoute {
  const std::vector<engine::Ref<game::GraphNode>>& Nodes() const override { return nodes; }
  game::PathAlgo GetShortestPath(game::GraphNode& start, game::GraphNode& end) override {
    pathsAsked.push_back({&start, &end});
    game::PathAlgo path;
    path.m_Length = pathLength;
    return path;
  }
  float CurrentPathDestance() const override { return length; }
  void CurrentPathDestance(float value) override { length = value; }
  void ClearPolyLine() override { ++linesCleared; }
  game::GraphNode* TargetNode() const override { return target.Get(); }
  void TargetNode(game::GraphNode* node) override { target = node; }
  void IsPathNeeded(bool needed) override { pathNeeded = needed; }
  void ForgetTouchedNodes() override { ++touchedForgotten; }
  void ClearData() override {
    ++dataCleared;
    target.Reset();
  }

  std::vector<engine::Ref<game::GraphNode>> nodes;
  std::vector<std::pair<game::GraphNode*, game::GraphNode*>> pathsAsked;
  float pathLength = 0.0f;
  float length = 0.0f;
  engine::Ref<game::GraphNode> target;
  bool pathNeeded = false;
  int linesCleared = 0;
  int touchedForgotten = 0;
  int dataCleared = 0;
};

// Rolls the kinematic bus along its forward axis before each physics step, so that the
// physics reads the speed from its motion as it does for a driven bus.
struct Roller : engine::Component {
  float kmh = 0.0f;
  void OnPhysicsStep() override {
    if (kmh == 0.0f) return;
    engine::Transform& transform = GetTransform();
    transform.Position(transform.Position() +
                       transform.Forward() * (kmh / 3.6f * engine::Time::kPhysicsStep));
  }
};

// One sub-mission as a test writes it.
struct Trip {
  std::vector<int> picks;  // platform indices
  int drop = 1;
  int reward = 100;
  float timeLimit = 0.0f;
  bool timed = false;
  int passengers = 1;
};

class DirectorScene : public hud_test::HudFixture {
 protected:
  static constexpr float kPlatformSpacing = 40.0f;

  void SetUp() override {
    HudFixture::SetUp();
    engine::Random::Seed(20261222u);
    globals.GamePlayingMode(game::GameMode::None);
  }

  void TearDown() override {
    // The scene goes before the templates its clones were copied from.
    scene().Clear("", -1);
    HudFixture::TearDown();
  }

  // Builds everything but the director and the level list's content.
  void BuildWorld(int platformCount = 4) {
    BuildHud();
    engine::Scene& world = scene();
    engine::Scene::BuildBatch batch(world);
    poolObject = &world.CreateObject("Platforms");
    pool = &poolObject->AddComponent<game::PlatformInstanceManager>();
    for (int i = 0; i < platformCount; ++i) {
      Platform platform = BuildPlatform(world, {kPlatformSpacing * static_cast<float>(i), 0, 0});
      platform.root->Name(std::string(1, static_cast<char>('A' + i)));
      platform.root->SetParent(poolObject);
      platforms.push_back(platform);
    }
    bus = BuildBus(world, {0, 0, -200});
    vehicle = &bus.root->AddComponent<engine::VehicleController>();
    roller = &bus.root->AddComponent<Roller>();

    engine::SceneObject& spawner = world.CreateObject("Vehicles");
    vehicals = &spawner.AddComponent<game::VehicalsInstanceManager>();
    vehicals->Enabled(false);  // the bus is made here, not from the catalogue
    vehicals->CurrentVehical(bus.manager);

    passengerTemplates.push_back(BuildPassengerTemplate("Man 0"));
    passengerTemplates.push_back(
        BuildPassengerTemplate("Man 1", game::CharacterType::Man, kWalkSpeed));
    passengerTemplates.push_back(BuildPassengerTemplate("Woman 0", game::CharacterType::Women));
    passengerTemplates.push_back(
        BuildPassengerTemplate("Woman 1", game::CharacterType::Women, kWalkSpeed));
    engine::SceneObject& factoryObject = world.CreateObject("Passengers");
    factory = &factoryObject.AddComponent<game::CharactersCollector>();
    for (std::size_t i = 0; i < passengerTemplates.size(); ++i) {
      auto* passenger = passengerTemplates[i]->GetComponent<game::CharachterController>();
      (i < 2 ? factory->charachterListMale : factory->charachterListFemale).push_back(passenger);
    }

    engine::SceneObject& levelsObject = world.CreateObject("Levels");
    levels = &levelsObject.AddComponent<game::LevelsCollector>();
    levels->_platformInstanceManager = pool;
    startPoint = &world.CreateObject("Start Point");
    startPoint->GetTransform().Position({0, 0, -100});

    engine::SceneObject& cameraObject = world.CreateObject("Chase Camera");
    chase = &cameraObject.AddComponent<engine::ChaseCamera>();
    cinematic = &world.CreateObject("Cinematic").AddComponent<game::CenamaticCamera>();
    cinematic->ChaseCameraObject = &cameraObject;
    buttons = &world.CreateObject("Driving Buttons").AddComponent<engine::DrivingButtons>();
    minimap = &world.CreateObject("Minimap").AddComponent<engine::MinimapView>();

    pickIcon = MarkerTemplate("Pick Marker", game::IconType::Pick);
    dropIcon = MarkerTemplate("Drop Marker", game::IconType::Drop);
  }

  game::Level& AddLevel(const std::vector<Trip>& trips) {
    game::Level level;
    level.StartPoint = &startPoint->GetTransform();
    for (const Trip& trip : trips) {
      auto point = std::make_shared<game::Point>();
      for (int pick : trip.picks)
        point->Pick.push_back(platforms[static_cast<std::size_t>(pick)].plateForm);
      point->Drop = platforms[static_cast<std::size_t>(trip.drop)].plateForm;
      point->MissionReward = trip.reward;
      point->TimeLimit = trip.timeLimit;
      point->isTimeLimitation = trip.timed;
      point->PassengerToPick = trip.passengers;
      point->PickMessage =
          "Pick up at " + std::to_string(trip.picks.empty() ? -1 : trip.picks.front());
      point->DropMessage = "Drive to " + std::to_string(trip.drop);
      level.LocationPoints.push_back(point);
    }
    if (!level.LocationPoints.empty()) level.CurrentPoint = level.LocationPoints.front();
    levels->_levels.push_back(std::move(level));
    return levels->_levels.back();
  }

  // The director, wired as the gameplay scene wires it; its first frame comes with the next.
  game::GameController& AddDirector(bool debugFree = false, int debugLevel = 1) {
    engine::Scene::BuildBatch batch(scene());
    auto& made = scene().CreateObject("Game Controller").AddComponent<game::GameController>();
    made.debugfreemode = debugFree;
    made.debugLevelNo = debugLevel;
    made._mobileButtons = buttons;
    made._gameVariables = &globals;
    made._timer = &timer;
    made._chaseCamera = chase;
    made._cameraSwitch = cinematic;
    made._vehicalsInstanceManager = vehicals;
    made._uiController = hud.display;
    made._levelInstanceManager = levels;
    made._characterInstanceManager = factory;
    made._platformInstanceManager = pool;
    made._navigationGraph.Set(&route);
    made._miniMap = minimap;
    made._pickLocationIcon = pickIcon;
    made._dropLocationIcon = dropIcon;
    director = &made;
    return made;
  }

  // A world with one level of these trips, started, and "Play" pressed.
  void BeginLevel(const std::vector<Trip>& trips) {
    BuildWorld();
    AddLevel(trips);
    AddDirector();
    StartUp();
    PressPick();
    Frame();
  }

  // Director built and started: 0.2 s of start-up and the opening instruction up.
  void StartUp() {
    Run(0.3f);
    ASSERT_NE(director->CurrentLevel(), nullptr) << "start-up loaded no level";
  }

  // "Play" on the opening instruction (or "GO" on a trip's instruction).
  void PressPick() { hud.pickPanel->ButtonClickEvent(); }
  // "GO" on the after-boarding message.
  void PressDrop() { hud.dropPanel->ButtonClickEvent(); }

  // Puts the bus into platform `index`'s bay, facing +Z, standing (or rolling at `kmh`).
  // The first physics step reads the jump into the bay as a fast arrival.
  void ParkAt(std::size_t index, float kmh = 0.0f) {
    const engine::Vec3 bay = platforms[index].root->GetTransform().Position();
    bus.root->GetTransform().SetPositionAndRotation(bay, engine::IdentityRotation());
    Speed(kmh);
  }
  void Speed(float kmh) { roller->kmh = kmh; }
  void DriveAway() {
    Speed(0.0f);
    bus.root->GetTransform().Position({0, 0, -300});
    Frame();
    Frame();
  }

  bool Held() const {
    return director->isStoped && vehicle->HandbrakeInput() == 1.0f &&
           Need(vehicle->Body()).Constraints() == engine::RigidbodyConstraints::FreezeAll;
  }
  bool Released() const {
    return !director->isStoped && vehicle->HandbrakeInput() == 0.0f &&
           Need(vehicle->Body()).Constraints() == engine::RigidbodyConstraints::None;
  }
  // Whether a panel (or other object) is there and shown.
  static bool Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* shown = object.Get();
    return shown != nullptr && shown->ActiveSelf();
  }
  bool DrivingPanelShown() const { return Shown(hud.display->_gamePlayPanel); }
  bool SliderShown() const {
    const engine::Slider* slider = hud.display->BusStaySlider();
    return slider != nullptr && slider->Object().ActiveSelf();
  }
  engine::Slider& StaySlider() const { return Need(hud.display->BusStaySlider()); }
  bool SphereOn(std::size_t index) const {
    const engine::SphereCollider* sphere = platforms[index].nodeSphere->StandPathCollider();
    return sphere != nullptr && sphere->Enabled();
  }
  bool StandVolumeOn(std::size_t index) const {
    const auto& volumes = platforms[index].stand->StandCollider();
    const engine::BoxCollider* box = volumes.empty() ? nullptr : volumes.front().Get();
    return box != nullptr && box->Enabled();
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) {
    const engine::Text* shown = text.Get();
    return shown != nullptr ? shown->Content() : std::string();
  }
  const game::MessagePanel::MessegeData& LastMessage() const {
    return hud.dialog->LastMessegeData();
  }
  bool ShowingMessage(const std::string& title) const {
    return LastMessage().TitleMessege == title;
  }

  game::BusPlateForm& Plat(std::size_t index) { return *platforms[index].plateForm; }
  game::BusStand& Stand(std::size_t index) { return *platforms[index].stand; }
  std::size_t Aboard() const { return bus.manager->PassengerInBus().size(); }
  std::size_t Markers(game::IconType type) {
    std::size_t count = 0;
    for (auto* item : scene().FindObjectsOfType<game::MapItem>(true)) {
      const engine::SceneObject& object = item->Object();
      const bool shown = object.ActiveInHierarchy() && !object.IsDestroyQueued();
      if (item->_iconType == type && shown && !object.IsTemplate()) ++count;
    }
    return count;
  }

  // Stops at a platform and lets its service run to the next message (whose title differs
  // from the one shown before).
  void ServeAt(std::size_t index, const std::string& untilTitle, float seconds = 30.0f) {
    ParkAt(index);
    ASSERT_TRUE(RunUntil([&] { return ShowingMessage(untilTitle); }, seconds))
        << "no \"" << untilTitle << "\" after serving platform " << index;
  }
  // One whole trip after "Play" or "GO": board at `pick`, "GO", drive to `drop` and alight;
  // ends with "Job Completed" up, or the level complete.
  void ServeTrip(std::size_t pick, std::size_t drop) {
    ServeAt(pick, "PickService");
    PressDrop();
    DriveAway();
    ParkAt(drop);
    ASSERT_TRUE(
        RunUntil([&] { return ShowingMessage("Job Completed") || LevelCompleteShown(); }, 30.0f))
        << "the trip to " << drop << " did not end";
  }
  // After "Job Completed": the next trip's instruction, then its "GO".
  void NextTrip() {
    ASSERT_TRUE(RunUntil([&] { return ShowingMessage("Instruction"); }, 6.0f))
        << "no next-trip instruction";
    PressPick();
    Frame();
    DriveAway();
  }
  bool LevelCompleteShown() const { return Shown(hud.display->_levelCompletePanel); }
  bool FailedShown() const { return Shown(hud.display->_failedPanel); }
  std::size_t PlatformIndex(const game::BusPlateForm* platform) const {
    for (std::size_t i = 0; i < platforms.size(); ++i) {
      if (platforms[i].plateForm == platform) return i;
    }
    ADD_FAILURE() << "not a platform of the scene";
    return 0;
  }

  static constexpr float kWalkSpeed = 4.0f;

  game::MapItem* MarkerTemplate(const std::string& name, game::IconType type) {
    passengerTemplates.push_back(engine::SceneObject::CreateTemplate(name));
    auto& item = passengerTemplates.back()->AddComponent<game::MapItem>();
    item._iconType = type;
    return &item;
  }

  engine::PhysicsWorld physics{engine};
  std::vector<std::unique_ptr<engine::SceneObject>> passengerTemplates;
  engine::SceneObject* poolObject = nullptr;
  game::PlatformInstanceManager* pool = nullptr;
  std::vector<Platform> platforms;
  Bus bus;
  engine::VehicleController* vehicle = nullptr;
  Roller* roller = nullptr;
  game::VehicalsInstanceManager* vehicals = nullptr;
  game::CharactersCollector* factory = nullptr;
  game::LevelsCollector* levels = nullptr;
  engine::SceneObject* startPoint = nullptr;
  engine::ChaseCamera* chase = nullptr;
  game::CenamaticCamera* cinematic = nullptr;
  engine::DrivingButtons* buttons = nullptr;
  engine::MinimapView* minimap = nullptr;
  game::MapItem* pickIcon = nullptr;
  game::MapItem* dropIcon = nullptr;
  FakeRoute route;
  game::GameController* director = nullptr;
};

}  // namespace director_test

// The bus's cabin: boarding parks passengers on its stack, the door assembly turns to the
// platform side, and the vehicle controller is found on demand.

#include <string>

#include "StopsScene.h"
#include "engine/vehicle/VehicleController.h"

namespace stops_test {
namespace {

using BusCabinTest = StopsScene;

TEST_F(BusCabinTest, DoorsTurnToTheServedSideKeepingTheirTilt) {
  Bus bus = MakeBus(Vec3(0));
  Run(1);
  Transform& doors = bus.doors->GetTransform();
  // A tilt in x and z that the turn must leave alone; with zeros here, code that overwrote all
  // three angles would pass unnoticed.
  doors.LocalEulerAngles(Vec3(10, 0, 5));
  struct Step {
    PlateFormOnDirection side;
    float yaw;
  };
  // Each None follows a known side and expects that side's yaw: with no side to serve, the doors
  // stay as last turned. The second Left shows that the assembly turns again after coming back to
  // 0.
  const Step steps[] = {{PlateFormOnDirection::Left, 180.0f},
                        {PlateFormOnDirection::None, 180.0f},
                        {PlateFormOnDirection::Right, 0.0f},
                        {PlateFormOnDirection::None, 0.0f},
                        {PlateFormOnDirection::Left, 180.0f}};
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.side));
    bus.manager->PlateFormOnDirection(step.side);
    bus.manager->SetDirectionOfDoors();
    const Vec3 angles = doors.LocalEulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
    EXPECT_NEAR(angles.y, step.yaw, 1e-3f);
    EXPECT_NEAR(angles.z, 5.0f, 1e-3f);
  }
  // Turned left, the door volumes lie on the left flank.
  EXPECT_LT(bus.frontDoor->GetTransform().Position().x, -1.0f);

  // The front door sits 1.7 to the right of a bus at x 50, hence the 51.7 below; it stays there
  // although the side given is Left.
  Bus plain = MakeBus(Vec3(50, 0, 0), {.doorAssembly = false});
  plain.manager->PlateFormOnDirection(PlateFormOnDirection::Left);
  plain.manager->SetDirectionOfDoors();
  EXPECT_NEAR(plain.frontDoor->GetTransform().Position().x, 51.7f, 1e-4f)
      << "without an authored assembly nothing turns";
}

TEST_F(BusCabinTest, BoardedPassengersAreParkedHiddenAndForgottenWhenTheBusIsEnabledAgain) {
  Bus bus = MakeBus(Vec3(0, 0, 20));
  Run(1);
  EXPECT_EQ(bus.frontDoor->BusManager(), bus.manager);
  EXPECT_EQ(bus.rearDoor->BusManager(), bus.manager);
  EXPECT_EQ(bus.manager->VehicalStatus(), VehicalStatus::None);

  std::string order;
  for (const char* name : {"A", "B", "C"}) {
    SceneObject& copy = World().Instantiate(PassengerTemplate(name));
    // The copy gets the bare letter as its name, because the boarding order is read back from
    // object names.
    copy.Name(name);
    auto& p = Need(copy.GetComponent<CharachterController>());
    p.IsActive(true);
    bus.manager->AddPassengerToBus(p);
    EXPECT_EQ(p.Status(), CharacterStatus::InBus);
    EXPECT_FALSE(p.Object().ActiveSelf());
    EXPECT_FALSE(p.IsMoving());
    EXPECT_EQ(p.GetTransform().Position(), bus.passengerPoint->GetTransform().Position());
  }
  // Popping works on a copy, so the manager's own stack still holds all three for the checks that
  // follow.
  BusManager::PassengerStack stack = bus.manager->PassengerInBus();
  while (!stack.empty()) {
    order += Need(stack.top().Get()).Object().Name();
    stack.pop();
  }
  EXPECT_EQ(order, "CBA");

  // Taken before the bus is switched off and on, because enabling it empties the stack and the
  // passenger could no longer be reached through it.
  CharachterController* aboard = &Need(bus.manager->PassengerInBus().top().Get());
  bus.root->SetActive(false);
  bus.root->SetActive(true);
  EXPECT_TRUE(bus.manager->PassengerInBus().empty());
  EXPECT_FALSE(aboard->Object().ActiveSelf()) << "still hidden, on no stack";
}

TEST_F(BusCabinTest, PlayerVehicalIsFoundEvenBeforeTheFirstFrame) {
  SceneObject& object = World().CreateObject("Bus");
  auto& cabin = object.AddComponent<BusManager>();
  // Asking too early gives null, and that miss is not kept: the same call finds the controller
  // once it is added, with no frame run in between.
  EXPECT_EQ(cabin.PlayerVehical(), nullptr);
  auto& controller = object.AddComponent<VehicleController>();
  EXPECT_EQ(cabin.PlayerVehical(), &controller) << "looked up when asked";
  Run(1);
  EXPECT_EQ(cabin.PlayerVehical(), &controller);
  EXPECT_EQ(cabin.PlayerTarget(), nullptr) << "no route tracker on this bus";
}

}  // namespace
}  // namespace stops_test

// The target bay's outline on the ground: shown while its platform is the target and the bus
// is near, hidden far away and once the platform stops being the target.

#include "StopsScene.h"
#include "game/stops/BayOutline.h"

namespace stops_test {
namespace {

using game::BayOutline;

class BayOutlineTest : public StopsScene {};

TEST_F(BayOutlineTest, ShownNearTheTargetBayOnlyWhileItIsTheTarget) {
  Platform platform = MakePlatform(Vec3(100, 0, 0));
  auto& outline = platform.root->AddComponent<BayOutline>();
  outline._plateForm = platform.plateForm;
  outline._outline = BayOutline::BuildFrame(*platform.root, Vec3(0, 0.08f, 0), {3.2f, 16.0f});
  Bus bus = MakeBus(Vec3(100, 0, -200));
  Run(1);
  EXPECT_FALSE(outline.Showing()) << "not a target";

  platform.plateForm->IsLocationSelectedForTarget(true);
  struct Step {
    float busZ;
    bool shown;
  };
  // Driving up to the bay and past it.
  for (const Step step : {Step{-200, false},
                          {-85, false},
                          {-75, true},
                          {-10, true},
                          {0, true},
                          {79, true},
                          {90, false}}) {
    bus.MoveTo(Vec3(100, 0, step.busZ));
    Run(1);
    EXPECT_EQ(outline.Showing(), step.shown) << "bus at z " << step.busZ;
  }
  // Service begins and the platform is no longer the target: gone though the bus stands in it.
  bus.MoveTo(Vec3(100, 0, 0));
  Run(1);
  ASSERT_TRUE(outline.Showing());
  platform.plateForm->IsLocationSelectedForTarget(false);
  Run(1);
  EXPECT_FALSE(outline.Showing());
}

}  // namespace
}  // namespace stops_test

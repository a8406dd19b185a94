#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "engine/render/StaticMerge.h"

namespace render_test {
namespace {

using engine::Vec3;
using engine::Vec4;

class BatchingRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    engine::Camera& camera = AddCamera({0.0f, 50.0f, 0.0f}, Vec3(0.0f));
    camera.GetTransform().EulerAngles({90.0f, 0.0f, 0.0f});
    camera.Orthographic(true);
    camera.OrthographicSize(6.0f);  // 10 pixels a unit
  }
  static glm::ivec2 Pixel(float x, float z) {
    return {kWidth / 2 + static_cast<int>(x * 10.0f), kHeight / 2 - static_cast<int>(z * 10.0f)};
  }
};

// One mesh and one kind of material make one draw however many objects use them; each
// object keeps its own place, material colour and instance colour.
TEST_F(BatchingRenderTest, SharedMeshAndMaterialKindDrawAsOneInstancedBatch) {
  auto material = Unlit(Vec4(1.0f));
  std::vector<engine::MeshRenderer*> boxes;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      auto& box =
          AddBox({static_cast<float>(column - 2) * 2.0f, 0.0f, static_cast<float>(row - 2) * 2.0f},
                 material);
      box.InstanceColor(
          {static_cast<float>(column) / 4.0f, static_cast<float>(row) / 4.0f, 0.5f, 1.0f});
      boxes.push_back(&box);
    }
  }
  engine::PixelImage image = Draw();
  EXPECT_EQ(renderer_->Stats().drawCalls, 1u);
  EXPECT_EQ(renderer_->Stats().instances, 25u);
  for (const auto& [column, row] : {std::pair{0, 0}, std::pair{4, 1}, std::pair{2, 4}}) {
    const glm::ivec2 p =
        Pixel(static_cast<float>(column - 2) * 2.0f, static_cast<float>(row - 2) * 2.0f);
    EXPECT_TRUE(Near(image.AtTopDown(p.x, p.y), {static_cast<float>(column) / 4.0f,
                                                 static_cast<float>(row) / 4.0f, 0.5f, 1.0f}))
        << column << ", " << row;
  }
  // Another unlit material stays in the batch with its own colour; a lit one is a batch of
  // its own. A disabled or destroyed renderer leaves its batch.
  auto red = Unlit({1.0f, 0.0f, 0.0f, 1.0f});
  boxes[0]->SharedMaterial(red);
  boxes[0]->InstanceColor(Vec4(1.0f));
  boxes[3]->SharedMaterial(std::make_shared<engine::Material>("lit"));
  boxes[1]->Enabled(false);
  boxes[2]->Object().Destroy();
  image = Draw();  // the destroyed one goes at the end of this frame
  image = Draw();
  EXPECT_EQ(renderer_->Stats().drawCalls, 2u);
  EXPECT_EQ(renderer_->Stats().instances, 23u);
  const glm::ivec2 first = Pixel(-4.0f, -4.0f);
  const glm::ivec2 second = Pixel(-2.0f, -4.0f);
  EXPECT_TRUE(Near(image.AtTopDown(first.x, first.y), {1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(Near(image.AtTopDown(second.x, second.y), kBackground));
  // The material's colour is read every frame: recolouring it needs no new batch.
  red->SetColor("_Color", {0.0f, 0.0f, 1.0f, 1.0f});
  image = Draw();
  EXPECT_TRUE(Near(image.AtTopDown(first.x, first.y), {0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(BatchingRenderTest, ClonesAndDeactivatedObjectsKeepTheirOwnPlaceInTheBatch) {
  auto material = Unlit({0.0f, 1.0f, 0.0f, 1.0f});
  auto model = engine::SceneObject::CreateTemplate("Crate");
  model->AddComponent<engine::MeshRenderer>(engine::MeshFactory::UnitBox(), material);
  engine::SceneObject& a =
      Scene().Instantiate(*model, {-3.0f, 0.0f, 0.0f}, engine::IdentityRotation());
  engine::SceneObject& b = Scene().Instantiate(a, {3.0f, 0.0f, 0.0f}, engine::IdentityRotation());
  Draw();
  EXPECT_EQ(renderer_->Stats().instances, 2u) << "a template draws nothing; each clone draws once";
  a.SetActive(false);
  const engine::PixelImage image = Draw();
  EXPECT_EQ(renderer_->Stats().instances, 1u);
  const glm::ivec2 pb = Pixel(3.0f, 0.0f);
  EXPECT_TRUE(Near(image.AtTopDown(pb.x, pb.y), {0.0f, 1.0f, 0.0f, 1.0f}));
  b.SetActive(false);
  Draw();
  EXPECT_EQ(renderer_->Stats().instances, 0u);
}

TEST_F(BatchingRenderTest, CullingSkipsWhatTheCameraCannotSeeOrIsNotMaskedFor) {
  auto material = Unlit(Vec4(1.0f));
  AddBox(Vec3(0.0f), material);
  AddBox({100.0f, 0.0f, 0.0f}, material);         // outside the view
  AddBox({0.0f, 80.0f, 0.0f}, material);          // behind the camera
  AddBox({2.0f, 0.0f, 0.0f}, material).Layer(5);  // a layer this camera leaves out
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  camera->CullingMask(~(1u << 5));
  const engine::PixelImage image = Draw();
  EXPECT_EQ(renderer_->Stats().instances, 1u);
  EXPECT_EQ(renderer_->Stats().culled, 2u);
  const glm::ivec2 masked = Pixel(2.0f, 0.0f);
  EXPECT_TRUE(Near(image.AtTopDown(masked.x, masked.y), kBackground));
}

// Static geometry merged into one mesh keeps each piece's place and tint.
TEST_F(BatchingRenderTest, CombinedMeshDrawsEveryPieceInOneDraw) {
  const engine::Mesh& box = *engine::MeshFactory::UnitBox();
  std::vector<engine::MeshPart> parts;
  parts.reserve(3);
  for (int i = 0; i < 3; ++i) {
    parts.push_back(
        {&box,
         glm::translate(engine::Mat4(1.0f), Vec3(static_cast<float>(i - 1) * 3.0f, 0.0f, 0.0f)),
         Vec4(i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f, 1.0f)});
  }
  Scene().CreateObject("Block").AddComponent<engine::MeshRenderer>(
      engine::MeshFactory::Combine(parts, "Block"), Unlit(Vec4(1.0f)));
  const engine::PixelImage image = Draw();
  EXPECT_EQ(renderer_->Stats().drawCalls, 1u);
  for (int i = 0; i < 3; ++i) {
    const glm::ivec2 p = Pixel(static_cast<float>(i - 1) * 3.0f, 0.0f);
    EXPECT_TRUE(Near(image.AtTopDown(p.x, p.y), parts[static_cast<std::size_t>(i)].color)) << i;
  }
}

// A block of scenery merged into one mesh a material looks the same and draws as one
// instance a material.
TEST_F(BatchingRenderTest, MergedSceneryLooksTheSameInFewerInstances) {
  engine::SceneObject& block = Scene().CreateObject("Block");
  block.GetTransform().Position({1.0f, 0.0f, 0.0f});
  block.GetTransform().LocalScale(Vec3(2.0f));
  auto grey = Unlit({0.5f, 0.5f, 0.5f, 1.0f});
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& house = block.CreateChild("House");
    house.GetTransform().LocalPosition({static_cast<float>(i) - 2.0f, 0.0f, 1.0f});
    house.GetTransform().LocalScale(Vec3(0.5f));
    auto& renderer = house.AddComponent<engine::MeshRenderer>(engine::MeshFactory::UnitBox(),
                                                              i == 3 ? Unlit(kGreen) : grey);
    if (i == 1) renderer.InstanceColor(kRed);
  }
  const engine::PixelImage before = Draw();
  EXPECT_EQ(renderer_->Stats().instances, 4u);
  EXPECT_EQ(engine::StaticMerge::Merge(block), 4u);
  const engine::PixelImage after = Draw();
  EXPECT_EQ(renderer_->Stats().instances, 2u) << "one mesh for grey, one for green";
  for (int i = 0; i < 4; ++i) {
    const glm::ivec2 p = Pixel(1.0f + (static_cast<float>(i) - 2.0f) * 2.0f, 2.0f);
    EXPECT_EQ(after.AtTopDown(p.x, p.y), before.AtTopDown(p.x, p.y)) << "house " << i;
  }
  EXPECT_TRUE(
      Near(after.AtTopDown(Pixel(-1.0f, 2.0f).x, Pixel(-1.0f, 2.0f).y), {0.5f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace render_test

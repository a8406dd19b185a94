/*
 * Checks the geometry of the built shapes without drawing anything. One parameterised test runs
 * over a table of shapes and compares triangle counts, bounds, normals and winding with the values
 * written there. Two more tests cover the shared unit box and the merging of several parts into
 * one mesh. Winding is judged by engine::FrontNormal, which is compared with the normals stored in
 * the mesh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"

namespace {

using engine::Mesh;
using engine::MeshFactory;
using engine::Vec3;

struct ShapeCase {
  // Also becomes the end of the test's name, so it must be unique and made of letters and digits.
  std::string name;
  // Called inside the test body, so the mesh is built there and not when the table is registered.
  std::function<std::shared_ptr<Mesh>()> make;
  std::size_t triangles;
  Vec3 min;
  Vec3 max;
  // False for the flat plane: its triangles lie level with its middle, so the outward check would
  // give 0 and fail.
  bool convex;
};

class MeshFactoryShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every triangle must be a front face seen from the side its normal points to (the winding
// our left-handed projection culls by), normals must be unit length, and for convex shapes
// point away from the middle.
TEST_P(MeshFactoryShapes, CountsBoundsAndFacesOutward) {
  const ShapeCase& shape = GetParam();
  const std::shared_ptr<Mesh> mesh = shape.make();
  EXPECT_EQ(mesh->TriangleCount(), shape.triangles);
  EXPECT_EQ(mesh->Normals().size(), mesh->VertexCount());
  EXPECT_EQ(mesh->Colors().size(), mesh->VertexCount());
  const float eps = 1e-4f;
  EXPECT_LT(glm::length(mesh->GetBounds().min - shape.min), eps);
  EXPECT_LT(glm::length(mesh->GetBounds().max - shape.max), eps);
  const Vec3 middle = mesh->GetBounds().Center();
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Indices();
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
    const Vec3 normal = mesh->Normals()[idx[t]];
    ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f) << "triangle " << t / 3;
    const Vec3 front = engine::FrontNormal(a, b, c);
    // A triangle with almost no area has no usable direction, and normalizing it would divide by
    // about zero.
    if (glm::length(front) < 1e-8f) continue;  // a pole's sliver
    // Above 0.5 means within 60 degrees. The slack is for rounded shapes, where a corner's normal
    // may differ from that of the flat triangle.
    ASSERT_GT(glm::dot(glm::normalize(front), normal), 0.5f)
        << "triangle " << t / 3 << " is wound backwards";
    if (shape.convex) {
      ASSERT_GT(glm::dot((a + b + c) / 3.0f - middle, normal), 0.0f)
          << "triangle " << t / 3 << " faces in";
    }
  }
}

// The counts follow from the shapes: the cylinder has 8 * 2 side triangles and 8 in each cap, 32
// in all; the sphere has 6 at each pole and 12 in each of two middle rings, 36 in all. With six
// segments the sphere reaches 1 along z but only sin 60 = 0.866 along x.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshFactoryShapes,
    ::testing::Values(ShapeCase{"Box",
                                [] {
                                  return MeshFactory::Box({2.0f, 4.0f, 6.0f});
                                },
                                12,
                                {-1, -2, -3},
                                {1, 2, 3},
                                true},
                      ShapeCase{"Cylinder",
                                [] { return MeshFactory::Cylinder(1.0f, 2.0f, 8); },
                                32,
                                {-1, -1, -1},
                                {1, 1, 1},
                                true},
                      ShapeCase{"Plane",
                                [] { return MeshFactory::Plane(4.0f, 2.0f); },
                                2,
                                {-2, 0, -1},
                                {2, 0, 1},
                                false},
                      ShapeCase{"Ramp",
                                [] { return MeshFactory::Ramp(2.0f, 1.0f, 4.0f); },
                                8,
                                {-1, 0, -2},
                                {1, 1, 2},
                                true},
                      ShapeCase{"Sphere",
                                [] { return MeshFactory::Sphere(1.0f, 4, 6); },
                                36,
                                {-0.866f, -1, -1},
                                {0.866f, 1, 1},
                                true}),
    [](const ::testing::TestParamInfo<ShapeCase>& shapeInfo) { return shapeInfo.param.name; });

TEST(MeshFactoryTest, PlaneFacesUpAndUnitShapesAreShared) {
  const auto plane = MeshFactory::Plane(1.0f, 1.0f);
  for (const Vec3& n : plane->Normals()) EXPECT_EQ(n, engine::kUp);
  // Comparing the pointers shows that both calls hand out the same mesh, so a change to it would
  // reach every user.
  EXPECT_EQ(MeshFactory::UnitBox().get(), MeshFactory::UnitBox().get());
  // Half a unit on each axis puts a corner at sqrt(3 * 0.25) = sqrt(0.75) from the centre.
  EXPECT_NEAR(MeshFactory::UnitBox()->BoundingRadius(), std::sqrt(0.75f), 1e-5f);
}

TEST(MeshFactoryTest, CombineMovesTintsAndKeepsMirroredPartsFacingOut) {
  const Mesh& box = *MeshFactory::UnitBox();
  const engine::MeshPart parts[] = {
      {&box, glm::translate(engine::Mat4(1.0f), Vec3(5.0f, 0.0f, 0.0f)), {1.0f, 0.0f, 0.0f, 1.0f}},
      {&box, glm::scale(engine::Mat4(1.0f), Vec3(-1.0f, 2.0f, 1.0f)), {0.0f, 1.0f, 0.0f, 1.0f}},
      {nullptr, engine::Mat4(1.0f), {1.0f, 1.0f, 1.0f, 1.0f}},
  };
  const auto merged = MeshFactory::Combine(parts);
  // The null part adds nothing, hence two boxes and not three.
  EXPECT_EQ(merged->VertexCount(), box.VertexCount() * 2);
  EXPECT_EQ(merged->TriangleCount(), box.TriangleCount() * 2);
  // The moved box spans x from 4.5 to 5.5; the mirrored one spans -0.5 to 0.5 in x and, doubled in
  // height, -1 to 1 in y.
  EXPECT_EQ(merged->GetBounds().min, Vec3(-0.5f, -1.0f, -0.5f));
  EXPECT_EQ(merged->GetBounds().max, Vec3(5.5f, 1.0f, 0.5f));
  EXPECT_EQ(merged->Colors().front(), engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(merged->Colors().back(), engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f));
  const auto& v = merged->Vertices();
  const auto& idx = merged->Indices();
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    // Scaling by -1 on one axis reverses the winding, so Combine has to turn those triangles round
    // again. Only the sign matters here, so the front normal is left at its own length.
    const Vec3 front = engine::FrontNormal(v[idx[t]], v[idx[t + 1]], v[idx[t + 2]]);
    ASSERT_GT(glm::dot(front, merged->Normals()[idx[t]]), 0.0f) << "triangle " << t / 3;
  }
}

}  // namespace

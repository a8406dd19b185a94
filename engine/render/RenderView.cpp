/*
 * Gathers a camera's matrices, the sun, the fog and the culling planes into one value for the
 * drawers. Without a sun the defaults stay: no sunlight, full white ambient and no fog.
 */
#include "engine/render/RenderView.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {

RenderView RenderView::For(const Camera& camera) {
  RenderView view;
  view.viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
  view.cameraPosition = camera.GetTransform().Position();
  view.cameraForward = camera.GetTransform().Forward();
  view.orthographic = camera.Orthographic();
  view.cullingMask = camera.CullingMask();
  if (const Light* sun = Light::Sun()) {
    view.toSun = -glm::normalize(sun->Direction());
    view.sunColor = Vec3(sun->Color()) * sun->Intensity();
    view.ambient = Vec3(sun->AmbientColor());
    if (sun->Fog()) {
      // Fog from 50 to 250 stores 1 / 200 = 0.005; the floor avoids dividing by zero when both
      // ends meet.
      const float span = std::max(sun->FogEnd() - sun->FogStart(), 1e-3f);
      view.fog = {sun->FogStart(), 1.0f / span, 1.0f};
      view.fogColor = Vec3(sun->FogColor());
    }
  }
  // The frustum's planes from the rows of the matrix.
  const Mat4& m = view.viewProjection;
  // glm indexes by column first, so a row takes one element from each column.
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // A point is inside when -w <= x <= w, so w + x >= 0 and w - x >= 0 give two planes; y and z
  // likewise.
  view.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  // Unit normals make the plane test a true distance, which SphereVisible compares with a radius.
  for (Vec4& plane : view.planes) plane /= std::max(glm::length(Vec3(plane)), 1e-12f);
  return view;
}

}  // namespace engine

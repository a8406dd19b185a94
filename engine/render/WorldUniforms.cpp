/*
 * Keeps one program's uniform locations and copies a view's camera, light and fog values to them.
 * Find() has to run before Apply(), and again after a relink, because locations belong to one
 * linked program.
 */
#include "engine/render/WorldUniforms.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlApi.h"

namespace engine {

void WorldUniforms::Find(const ShaderProgram& program) {
  viewProjection = program.Uniform("uViewProjection");
  cameraPosition = program.Uniform("uCameraPosition");
  cameraForward = program.Uniform("uCameraForward");
  materialColor = program.Uniform("uMaterialColor");
  toSun = program.Uniform("uToSun");
  sunColor = program.Uniform("uSunColor");
  ambient = program.Uniform("uAmbient");
  lit = program.Uniform("uLit");
  fog = program.Uniform("uFog");
  fogColor = program.Uniform("uFogColor");
}

// Uniform calls write to the program in use, so the one given to Find() must be bound. The
// material colour and `lit` are left to the caller.
void WorldUniforms::Apply(const RenderView& view) const {
  // No transpose is needed: glm stores matrices by column, as OpenGL expects.
  gl::UniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  gl::Uniform3f(cameraPosition, view.cameraPosition.x, view.cameraPosition.y,
                view.cameraPosition.z);
  gl::Uniform3f(cameraForward, view.cameraForward.x, view.cameraForward.y, view.cameraForward.z);
  gl::Uniform3f(toSun, view.toSun.x, view.toSun.y, view.toSun.z);
  gl::Uniform3f(sunColor, view.sunColor.x, view.sunColor.y, view.sunColor.z);
  gl::Uniform3f(ambient, view.ambient.x, view.ambient.y, view.ambient.z);
  gl::Uniform3f(fog, view.fog.x, view.fog.y, view.fog.z);
  gl::Uniform3f(fogColor, view.fogColor.x, view.fogColor.y, view.fogColor.z);
}

}  // namespace engine

#pragma once
// The renderer's shader sources (GLSL shared by desktop 3.30 and ES 3.00; the version line
// comes from ShaderProgram). Lighting is computed per vertex: the world is flat-shaded, so
// the fragment work that a software renderer pays for per pixel stays at a fog blend.

namespace engine::shaders {

// What the world's vertex shaders share: the instance inputs, the camera's place and fog.
extern const char* const kWorldPrelude;
// What their fragment shaders share: fog.
extern const char* const kFogPrelude;
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kLineVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders

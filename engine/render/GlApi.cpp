/*
 * Defines the function pointers listed in the header and fills them through SDL, which needs a
 * current GL context; until Load runs they are null.
 */
#include "engine/render/GlApi.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::gl {

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is the name being declared
#define QUARROWEN_GL_DEFINE(name) decltype(&::gl##name) name = nullptr;
QUARROWEN_GL_FUNCTIONS(QUARROWEN_GL_DEFINE)
#undef QUARROWEN_GL_DEFINE

namespace {
std::uint32_t liveGeneration = 0;
std::uint32_t lastGeneration = 0;

template <typename F>
bool LoadOne(F& function, const char* name) {
  void* address = SDL_GL_GetProcAddress(name);
  function = reinterpret_cast<F>(address);
  if (address == nullptr) LogError("OpenGL entry point {} is missing", name);
  return address != nullptr;
}
}  // namespace

bool Load() {
  bool complete = true;
// LoadOne stands before the && so that each name is tried and each missing one logged.
#define QUARROWEN_GL_LOAD(name) complete = LoadOne(name, "gl" #name) && complete;
  QUARROWEN_GL_FUNCTIONS(QUARROWEN_GL_LOAD)
#undef QUARROWEN_GL_LOAD
  if (!complete) return false;
  // Numbers are not reused after ContextLost: generation 1 is followed by 2, so old handles never
  // match.
  liveGeneration = ++lastGeneration;
  return true;
}

void ContextLost() { liveGeneration = 0; }

std::uint32_t Generation() { return liveGeneration; }

}  // namespace engine::gl

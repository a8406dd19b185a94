/*
 * Tracks the innermost clone context per thread and redirects copied references.
 */
#include "engine/core/Ref.h"

namespace engine {
namespace {
thread_local CloneContext* activeContext = nullptr;
}

CloneContext::CloneContext() : previous_(activeContext) { activeContext = this; }

CloneContext::~CloneContext() {
  if (activeContext == this) activeContext = previous_;
}

CloneContext* CloneContext::Active() { return activeContext; }

void CloneContext::FixRefs() {
  // Fixing assigns Refs, which must not register again.
  if (activeContext == this) activeContext = previous_;
  // Refs are held by address, so each registered one must still be alive and unmoved here.
  for (const auto& copied : refs_) copied.fixer(copied.ref, *this);
  refs_.clear();
}

}  // namespace engine

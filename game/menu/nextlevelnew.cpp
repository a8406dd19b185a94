/*
 * Schedules one delayed call on the first frame; that call loads the scene.
 */
#include "game/menu/nextlevelnew.h"

#include "engine/core/Engine.h"

namespace game {

void nextlevelnew::OnFirstFrame() {
  Invoke("onnextlevel", 8.0f, [this] { onnextlevel(); });
}

void nextlevelnew::onnextlevel() { GetEngine().LoadScene(kScene); }

}  // namespace game

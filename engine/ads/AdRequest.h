#pragma once
// What a load asks the network for. Our house ads need no targeting, so every request is the
// default one; the type keeps the loads' calls shaped as the game expects.

namespace engine {

struct AdRequest {
  static AdRequest Default() { return {}; }
};

}  // namespace engine

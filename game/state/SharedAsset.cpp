/*
 * Keeps the process-wide list of adopted assets and loads them, once at adoption and again, in
 * adoption order, on a reload.
 */
#include "game/state/SharedAsset.h"

#include <deque>
#include <utility>

#include "engine/core/Log.h"
#include "game/state/ContentFile.h"

namespace game {
namespace {

struct Adopted {
  SharedAsset* asset;
  std::function<void()> readAuthored;
};

// A deque: loading one asset may adopt another without moving those already adopted.
std::deque<Adopted>& AdoptedAssets() {
  static std::deque<Adopted> assets;
  return assets;
}

void Load(const Adopted& adopted) {
  try {
    adopted.readAuthored();
  } catch (const ContentError& error) {
    engine::LogError("{}", error.what());
  }
  // Runs after a logged read failure too, so the runtime copies match whatever authored fields
  // remain.
  adopted.asset->OnAfterDeserialize();
}

}  // namespace

void AdoptSharedAsset(SharedAsset& asset, std::function<void()> readAuthored) {
  AdoptedAssets().push_back({&asset, std::move(readAuthored)});
  Load(AdoptedAssets().back());
}

void ReloadSharedAssets() {
  // Goes by index because a load may append to the deque, which would invalidate iterators.
  for (std::size_t i = 0; i < AdoptedAssets().size(); ++i) Load(AdoptedAssets()[i]);
}

}  // namespace game

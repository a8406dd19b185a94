#pragma once
// A shared asset: data authored with the game's content and shared by every scene. It holds
// authored fields, which nothing writes at run time, and a runtime copy of each; its
// properties act on the runtime copies. Each time the asset is loaded its after-deserialise
// step resets every runtime copy from the authored field, so the runtime copies start each
// process at the authored values, carry changes across scene changes and end with the
// process.
//
// Each asset class keeps one process-wide object, created from its content file on first use
// (`Instance()`). ReloadSharedAssets() loads all of them again, as a new process would.

#include <functional>

namespace game {

class SharedAsset {
 public:
  SharedAsset() = default;
  SharedAsset(const SharedAsset&) = default;
  SharedAsset& operator=(const SharedAsset&) = default;
  virtual ~SharedAsset() = default;

  // Serialisation callbacks: before-serialise has nothing to do; after-deserialise resets the
  // runtime copies from the authored fields.
  virtual void OnBeforeSerialize() {}
  virtual void OnAfterDeserialize() = 0;
};

// Makes `asset` a process-wide one and loads it: `readAuthored` sets its authored fields from
// content (a ContentError it throws is logged, with the file and the line; each asset's
// ReadAuthored says what it keeps then), then the after-deserialise step runs.
// ReloadSharedAssets() repeats both.
void AdoptSharedAsset(SharedAsset& asset, std::function<void()> readAuthored);

// Loads every process-wide asset again from its content file: the state of a fresh process.
void ReloadSharedAssets();

}  // namespace game

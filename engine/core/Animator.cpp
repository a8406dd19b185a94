/*
 * Keeps named parameters in three maps and counts the writes that alter them, so a reader can
 * compare ChangeCount instead of checking every name. Setters go through Store and getters through
 * Read; OnUpdate advances the clip time without touching the count.
 */
#include "engine/core/Animator.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Returns whether the map changed. A new name counts even when stored as false or 0, the value
// Read already gave for it.
template <typename Map, typename Value>
bool Store(Map& map, std::string_view name, Value value) {
  auto it = map.find(name);
  if (it == map.end()) {
    map.emplace(std::string(name), value);
    return true;
  }
  if (it->second == value) return false;
  it->second = value;
  return true;
}

template <typename Map>
auto Read(const Map& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

void Animator::SetTrigger(std::string_view name) {
  if (Store(triggers_, name, true)) ++changes_;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Store(triggers_, name, false)) ++changes_;
}

bool Animator::IsTriggerSet(std::string_view name) const { return Read(triggers_, name); }

// Two sets before a consume yield one true, since only a flag is kept.
bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end() || !it->second) return false;
  it->second = false;
  ++changes_;
  return true;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Store(bools_, name, value)) ++changes_;
}

bool Animator::GetBool(std::string_view name) const { return Read(bools_, name); }

void Animator::SetInteger(std::string_view name, int value) {
  if (Store(integers_, name, value)) ++changes_;
}

int Animator::GetInteger(std::string_view name) const { return Read(integers_, name); }

// Playing the current clip again restarts it and counts as a change.
void Animator::Play(std::string_view clip) {
  clip_ = std::string(clip);
  clipTime_ = 0.0f;
  ++changes_;
}

void Animator::OnUpdate() { clipTime_ += GetEngine().GetTime().DeltaTime() * speed_; }

}  // namespace engine

/*
 * Keeps the listener's volume and pause in two process-wide atomics that need no lock.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::atomic<float> listenerVolume{1.0f};
std::atomic<bool> listenerPaused{false};

}  // namespace

float AudioListener::Volume() { return listenerVolume.load(std::memory_order_relaxed); }

void AudioListener::Volume(float volume) {
  // NaN would pass through clamp, so it becomes silence first. Relaxed order suffices because no
  // other data depends on these values.
  listenerVolume.store(std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f),
                       std::memory_order_relaxed);
}

bool AudioListener::Pause() { return listenerPaused.load(std::memory_order_relaxed); }

void AudioListener::Pause(bool paused) { listenerPaused.store(paused, std::memory_order_relaxed); }

}  // namespace engine

/*
 * Builds a clip by moving its name and samples in, and derives its length from the sample count:
 * 24000 samples at 48000 Hz last 0.5 seconds.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

float AudioClip::Length() const {
  return static_cast<float>(samples_.size()) / static_cast<float>(kSampleRate);
}

}  // namespace engine

#pragma once
// Small clips whose samples say where playback is, and a helper that mixes a stretch.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace audio_test {

// Sample i is i / frames: the value read back tells the position it came from.
inline engine::AudioClipRef Ramp(std::size_t frames) {
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i)
    samples[i] = static_cast<float>(i) / static_cast<float>(frames);
  return engine::AudioClip::Create("ramp", std::move(samples));
}

inline engine::AudioClipRef Constant(std::size_t frames, float value) {
  return engine::AudioClip::Create("constant", std::vector<float>(frames, value));
}

// The left channel of `frames` mixed frames; the right one must be the same.
template <typename MixerLike>
std::vector<float> MixLeft(MixerLike& mixer, std::size_t frames) {
  std::vector<float> stereo(frames * engine::Mixer::kChannels);
  mixer.Mix(stereo);
  std::vector<float> left(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    left[i] = stereo[i * 2];
    if (stereo[i * 2 + 1] != left[i]) left[i] = -99.0f;  // shows up as a wrong sample
  }
  return left;
}

}  // namespace audio_test

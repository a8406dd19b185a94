#pragma once
// A sound: mono float samples at the mixer's rate. Clips are made once (see SoundSynth) and
// shared read-only between sources and the mixer thread, so they never change after creation.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 48000;

  AudioClip(std::string name, std::vector<float> samples);

  static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  std::span<const float> Samples() const { return samples_; }
  std::size_t FrameCount() const { return samples_.size(); }
  // Seconds at normal pitch.
  float Length() const;

 private:
  std::string name_;
  std::vector<float> samples_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "AudioTestClips.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSynth.h"

using engine::AudioClipRef;
using engine::SoundSynth;

namespace {

struct Sound {
  const char* name;
  std::function<AudioClipRef()> make;
  bool loops;
  float minimumSeconds;
};

const Sound kSounds[] = {
    {"EngineHum", SoundSynth::EngineHum, true, 0.5f},
    {"Horn", SoundSynth::Horn, false, 0.2f},
    {"Click", SoundSynth::Click, false, 0.005f},
    {"CountdownBeep", SoundSynth::CountdownBeep, true, 1.0f},
    {"MenuMusic", SoundSynth::MenuMusic, true, 4.0f},
};

float LargestStep(std::span<const float> samples) {
  float largest = 0.0f;
  for (std::size_t i = 1; i < samples.size(); ++i)
    largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  return largest;
}

}  // namespace

TEST(SoundSynth, SoundsAreCleanAndInRange) {
  for (const Sound& sound : kSounds) {
    SCOPED_TRACE(sound.name);
    const AudioClipRef clip = sound.make();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, sound.make());  // built once, then shared
    EXPECT_GE(clip->Length(), sound.minimumSeconds);
    const auto samples = clip->Samples();
    double sum = 0.0;
    float peak = 0.0f;
    for (const float sample : samples) {
      ASSERT_TRUE(std::isfinite(sample));
      peak = std::max(peak, std::abs(sample));
      sum += static_cast<double>(sample);
    }
    // Headroom for a few sounds at once, and audible at all.
    EXPECT_LE(peak, 0.9f);
    EXPECT_GE(peak, 0.3f);
    // No offset, which would thump when the sound starts and stops.
    EXPECT_LT(std::abs(sum / static_cast<double>(samples.size())), 0.01);
    if (!sound.loops) {
      // One-shots rise from and fall back to silence.
      EXPECT_LT(std::abs(samples.front()), 1e-3f);
      EXPECT_LT(std::abs(samples.back()), 1e-3f);
    }
  }
}

TEST(SoundSynth, LoopsRunOnWithoutASeam) {
  for (const Sound& sound : kSounds) {
    if (!sound.loops) continue;
    SCOPED_TRACE(sound.name);
    const AudioClipRef clip = sound.make();
    const auto samples = clip->Samples();
    const float seam = std::abs(samples.front() - samples.back());
    // Across the seam the sound moves no more than it does anywhere inside the clip, also
    // when the bus's engine plays it faster.
    EXPECT_LE(seam, LargestStep(samples));
    for (const float pitch : {1.0f, 1.7f}) {
      engine::Mixer mixer;
      mixer.Play(clip, {.pitch = pitch, .loop = true});
      const auto frames =
          static_cast<std::size_t>(static_cast<float>(clip->FrameCount()) * 1.2f / pitch);
      const auto out = audio_test::MixLeft(mixer, frames);
      EXPECT_LE(LargestStep(out), LargestStep(samples) * pitch * 1.05f + 1e-4f)
          << "pitch " << pitch;
    }
  }
}

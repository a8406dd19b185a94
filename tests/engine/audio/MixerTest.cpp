/*
 * Drives the mixer directly, without engine or sources, and compares the samples and positions it
 * produces. Playing a clip returns a voice number, which the later calls use to change, hold, stop
 * or ask about that sound. Mixing is the only thing that moves positions and gains on, so every
 * change is followed by a mix before its effect is checked. Changes of gain are spread over a
 * ramp, and most tests first mix past that ramp.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestClips.h"
#include "engine/audio/Mixer.h"

using audio_test::Constant;
using audio_test::MixLeft;
using audio_test::Ramp;
using engine::Mixer;
using engine::VoiceSettings;

namespace {
constexpr std::size_t kRamp = Mixer::kRampFrames;
}

TEST(Mixer, PlaysAtTheVoiceVolumeOnBothChannels) {
  for (const float volume : {1.0f, 0.5f, 0.25f, 0.0f}) {
    Mixer mixer;
    mixer.Play(Constant(1000, 0.8f), {.volume = volume});
    const auto out = MixLeft(mixer, 100);
    // Checked from the first frame on: a new voice starts at its full volume and does not ramp up
    // to it.
    for (const float sample : out) ASSERT_FLOAT_EQ(sample, 0.8f * volume) << "volume " << volume;
  }
}

TEST(Mixer, VolumeChangesAndMuteRampInsteadOfStepping) {
  Mixer mixer;
  const auto voice = mixer.Play(Constant(10000, 1.0f), {});
  MixLeft(mixer, 10);
  mixer.Configure(voice, {.volume = 0.25f});
  auto out = MixLeft(mixer, 2 * kRamp);
  EXPECT_GT(out.front(), 0.9f);        // the change is heard gradually ...
  EXPECT_FLOAT_EQ(out.back(), 0.25f);  // ... and reached within one ramp
  // A change over the full range, from 1 to 0 in one ramp, falls by 1/kRamp a frame. No single
  // step may be larger, apart from rounding.
  for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i - 1] - out[i], 1.0f / kRamp + 1e-6f);

  mixer.Configure(voice, {.volume = 0.25f, .mute = true});
  out = MixLeft(mixer, 2 * kRamp);
  EXPECT_FLOAT_EQ(out.back(), 0.0f);
  const double mutedAt = mixer.Position(voice);
  MixLeft(mixer, 100);
  EXPECT_DOUBLE_EQ(mixer.Position(voice), mutedAt + 100.0);  // a muted voice keeps time
}

TEST(Mixer, ListenerVolumeScalesEverythingAndZeroSilences) {
  Mixer mixer;
  const auto voice = mixer.Play(Constant(10000, 0.5f), {.loop = true});
  mixer.Play(Constant(10000, 0.25f), {.loop = true});
  mixer.ListenerVolume(0.0f);
  // Only the frames after this ramp have to be exactly 0.
  MixLeft(mixer, kRamp);
  for (const float sample : MixLeft(mixer, 500)) ASSERT_EQ(sample, 0.0f);
  EXPECT_TRUE(mixer.IsActive(voice));  // silenced, not stopped

  mixer.ListenerVolume(0.5f);
  const auto out = MixLeft(mixer, 2 * kRamp);
  // Both voices are heard again at half volume: (0.5 + 0.25) * 0.5 = 0.375.
  EXPECT_FLOAT_EQ(out.back(), 0.375f);
}

TEST(Mixer, PauseHoldsThePositionAndResumesFromIt) {
  // A voice held on its own, one held by the listener's pause, and one that ignores it.
  enum class How { Voice, Listener, IgnoresListener };
  for (const How how : {How::Voice, How::Listener, How::IgnoresListener}) {
    SCOPED_TRACE(static_cast<int>(how));
    Mixer mixer;
    const auto voice =
        mixer.Play(Ramp(48000), {.ignoreListenerPause = how == How::IgnoresListener});
    MixLeft(mixer, 1000);
    if (how == How::Voice)
      mixer.Hold(voice, true);
    else
      mixer.ListenerPause(true);
    MixLeft(mixer, kRamp);  // the fade-out
    // Read after the fade-out, so from here on a held voice must not move at all.
    const double heldAt = mixer.Position(voice);
    const auto paused = MixLeft(mixer, 2000);

    if (how == How::IgnoresListener) {
      // The listener's pause does not touch this voice, so it moves one sample for each of the
      // 2000 frames.
      EXPECT_DOUBLE_EQ(mixer.Position(voice), heldAt + 2000.0);
      EXPECT_GT(paused.back(), 0.0f);
      continue;
    }
    EXPECT_DOUBLE_EQ(mixer.Position(voice), heldAt);
    for (const float sample : paused) ASSERT_EQ(sample, 0.0f);
    EXPECT_TRUE(mixer.IsActive(voice));

    if (how == How::Voice)
      mixer.Hold(voice, false);
    else
      mixer.ListenerPause(false);
    const auto resumed = MixLeft(mixer, 2 * kRamp);
    // The ramp's value at frame f is (heldAt + f) / 48000 once the gain is back to 1.
    const float expected = static_cast<float>((heldAt + 2 * kRamp - 1) / 48000.0);
    EXPECT_NEAR(resumed.back(), expected, 1e-6f);
  }
}

TEST(Mixer, ASoundStartedDuringTheListenerPauseWaitsForIt) {
  Mixer mixer;
  mixer.ListenerPause(true);
  const auto voice = mixer.Play(Constant(1000, 0.5f), {});
  for (const float sample : MixLeft(mixer, 500)) ASSERT_EQ(sample, 0.0f);
  // The waiting sound has not lost its beginning: it still stands at 0 after 500 mixed frames.
  EXPECT_DOUBLE_EQ(mixer.Position(voice), 0.0);
  mixer.ListenerPause(false);
  // Lets the gain rise after the pause. The clip is 1000 frames long, so the sound must still be
  // running when the level is read.
  MixLeft(mixer, kRamp);
  EXPECT_FLOAT_EQ(MixLeft(mixer, 1).front(), 0.5f);
}

TEST(Mixer, LoopWrapsAndAOneShotEnds) {
  Mixer mixer;
  const auto looped = mixer.Play(Ramp(100), {.loop = true});
  // 250 frames are two passes of the 100-frame clip and 50 frames more. Frame 249 therefore reads
  // sample 49, which is 0.49, and the position ends at 50.
  auto out = MixLeft(mixer, 250);
  EXPECT_FLOAT_EQ(out[99], 0.99f);
  EXPECT_FLOAT_EQ(out[100], 0.0f);
  EXPECT_FLOAT_EQ(out[249], 0.49f);
  EXPECT_DOUBLE_EQ(mixer.Position(looped), 50.0);
  EXPECT_TRUE(mixer.IsActive(looped));

  mixer.Stop(looped);
  // The stopped loop fades out here. Otherwise its tail would be mixed into the one-shot's samples
  // below.
  MixLeft(mixer, kRamp);
  const auto once = mixer.Play(Ramp(100), {});
  out = MixLeft(mixer, 250);
  EXPECT_FLOAT_EQ(out[99], 0.99f);
  for (std::size_t i = 100; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
  EXPECT_FALSE(mixer.IsActive(once));
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0u);
}

TEST(Mixer, PitchResamplesTheClip) {
  struct Case {
    float pitch;
    std::size_t frames;
    double endPosition;
  };
  // Twice as fast reads every other sample; half speed reads between them.
  for (const Case& c : {Case{2.0f, 400, 800.0}, Case{0.5f, 400, 200.0}, Case{1.0f, 400, 400.0}}) {
    Mixer mixer;
    const auto voice = mixer.Play(Ramp(1000), {.pitch = c.pitch, .loop = true});
    const auto out = MixLeft(mixer, c.frames);
    for (std::size_t i = 0; i < out.size(); ++i) {
      // Frame i reads the clip at i * pitch. At pitch 0.5, frame 3 falls at 1.5, halfway between
      // 0.001 and 0.002, so 0.0015 is expected.
      ASSERT_NEAR(out[i], static_cast<double>(i) * c.pitch / 1000.0, 1e-6)
          << "pitch " << c.pitch << " frame " << i;
    }
    // The position counts clip samples, not mixed frames: 400 frames end at 800 for pitch 2 and at
    // 200 for pitch 0.5.
    EXPECT_DOUBLE_EQ(mixer.Position(voice), c.endPosition);
  }
  // A pitch-2 one-shot is over in half its length.
  Mixer mixer;
  const auto voice = mixer.Play(Ramp(1000), {.pitch = 2.0f});
  // After 499 frames the voice stands at 998 of 1000 samples and is still active. One more frame
  // brings it to 1000, the end.
  MixLeft(mixer, 499);
  EXPECT_TRUE(mixer.IsActive(voice));
  MixLeft(mixer, 1);
  EXPECT_FALSE(mixer.IsActive(voice));
}

TEST(Mixer, StopFadesOutWithoutAClickAndForgetsTheVoice) {
  Mixer mixer;
  const auto voice = mixer.Play(Constant(10000, 1.0f), {.loop = true});
  MixLeft(mixer, 10);
  mixer.Stop(voice);
  // The voice counts as inactive as soon as Stop returns, although its fade-out is still to be
  // mixed.
  EXPECT_FALSE(mixer.IsActive(voice));
  const auto out = MixLeft(mixer, 2 * kRamp);
  // Starts from the level heard before the stop, so a drop in the very first frame is caught too.
  float previous = 1.0f;
  for (const float sample : out) {
    ASSERT_LE(previous - sample, 1.0f / kRamp + 1e-6f);
    previous = sample;
  }
  EXPECT_EQ(out.back(), 0.0f);
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0u);
}

TEST(Mixer, LoudMixesAreClippedAndBusyVoicesDropNewSounds) {
  // Room for two voices only. Play returns 0 when none is free, so 0 is never a valid voice
  // number.
  Mixer mixer(2);
  EXPECT_NE(mixer.Play(Constant(1000, 0.8f), {}), 0u);
  EXPECT_NE(mixer.Play(Constant(1000, 0.8f), {}), 0u);
  EXPECT_EQ(mixer.Play(Constant(1000, 0.8f), {}), 0u);
  // Two voices of 0.8 add up to 1.6, which is limited to 1.0.
  for (const float sample : MixLeft(mixer, 100)) ASSERT_EQ(sample, 1.0f);
  MixLeft(mixer, 1000);  // both end, freeing their voices
  // Called after both sounds have ended and before the next Play, which needs a free voice.
  mixer.Collect();
  // The negative sample makes the new sound easy to tell from the old ones, and exactly -0.8 shows
  // that nothing of them is left.
  EXPECT_NE(mixer.Play(Constant(1000, -0.8f), {}), 0u);
  EXPECT_FLOAT_EQ(MixLeft(mixer, 1).front(), -0.8f);
}

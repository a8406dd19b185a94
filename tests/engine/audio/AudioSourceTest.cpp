/*
 * Plays sources in a real engine and audio system, and checks what is heard and where playback
 * stands. The output is manual, so sound moves on only by the frames a test mixes, and positions
 * can be computed exactly from frame counts. Constant clips are used to read the gain, since their
 * samples are the same everywhere, and ramp clips to follow the position. A gain change takes a
 * ramp to complete, so tests mix past it before they read a level or a held position. The
 * listener's volume and pause are shared by all sources and outlive a test, so they are reset
 * around each one.
 */
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"

using audio_test::Constant;
using audio_test::MixLeft;
using audio_test::Ramp;
using engine::AudioListener;
using engine::AudioOutput;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Mixer;

namespace {

// An engine whose sound advances only when the test mixes it.
class AudioSourceTest : public ::testing::Test {
 protected:
  // The listener's state is static. Resetting it before a test and again after it keeps a muted or
  // paused listener from leaking in either direction.
  void SetUp() override {
    AudioListener::Volume(1.0f);
    AudioListener::Pause(false);
  }
  void TearDown() override {
    AudioListener::Volume(1.0f);
    AudioListener::Pause(false);
  }

  // The scene owns the new source, so the reference is good only until its object is destroyed.
  // With default settings the source starts playing by itself.
  AudioSource& AddSource(engine::AudioClipRef clip, engine::AudioSourceSettings settings = {}) {
    return engine.ActiveScene().CreateObject("speaker").AddComponent<AudioSource>(std::move(clip),
                                                                                  settings);
  }
  // Past any gain ramp, then one frame.
  float Settled() {
    // Moves playback on by one ramp plus one frame, so it suits clips whose level does not depend
    // on the position.
    MixLeft(audio, Mixer::kRampFrames);
    return MixLeft(audio, 1).front();
  }

  engine::Engine engine;
  // Declared after the engine it is built on, and therefore destroyed before it.
  AudioSystem audio{engine, AudioOutput::Manual};
};

}  // namespace

TEST_F(AudioSourceTest, PlaysAtItsVolumeUnderTheListenerVolume) {
  AudioSource& source = AddSource(Constant(48000, 0.8f), {.playOnAwake = false});
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(Settled(), 0.8f);

  // The clip's 0.8 times the volume of 0.5 gives the 0.4 expected next.
  source.Volume(0.5f);
  EXPECT_FLOAT_EQ(Settled(), 0.4f);
  AudioListener::Volume(0.0f);  // the menu's sound setting off
  EXPECT_EQ(Settled(), 0.0f);
  // A listener volume of 0 silences the source but does not stop it, so the sound is back once the
  // volume is raised.
  EXPECT_TRUE(source.IsPlaying());
  AudioListener::Volume(1.0f);
  EXPECT_FLOAT_EQ(Settled(), 0.4f);
}

TEST_F(AudioSourceTest, AOneShotEndsAndALoopKeepsPlaying) {
  AudioSource& once = AddSource(Ramp(1000), {.playOnAwake = true});
  AudioSource& looped = AddSource(Ramp(1000), {.loop = true, .playOnAwake = true});
  EXPECT_TRUE(once.IsPlaying());
  // 1500 frames run past the end of both 1000-frame clips: the one-shot is over, and the loop has
  // wrapped to 1500 - 1000 = 500.
  MixLeft(audio, 1500);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_NEAR(looped.Time(), 500.0f / engine::AudioClip::kSampleRate, 1e-6f);
  once.Play();  // plays again from the start
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_EQ(once.Time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchFromTheGameSpeedsPlaybackUp) {
  AudioSource& hum = AddSource(Ramp(48000), {.loop = true});
  hum.Pitch(2.0f);
  MixLeft(audio, 1000);
  // 1000 mixed frames at pitch 2 cover 2000 frames of the clip. The second check expects the same
  // figure, as the clamped pitch adds nothing.
  EXPECT_NEAR(hum.Time(), 2000.0f / engine::AudioClip::kSampleRate, 1e-6f);
  hum.Pitch(-1.0f);  // clamped: a pitch below 0 stands still
  MixLeft(audio, 1000);
  EXPECT_NEAR(hum.Time(), 2000.0f / engine::AudioClip::kSampleRate, 1e-6f);
}

TEST_F(AudioSourceTest, PauseHoldsAndUnPauseGoesOnFromThere) {
  AudioSource& source = AddSource(Ramp(48000));
  MixLeft(audio, 1000);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  // The held position is read only after a ramp's worth of frames, when the fade-out that follows
  // Pause is over.
  MixLeft(audio, Mixer::kRampFrames);
  const float heldAt = source.Time();
  MixLeft(audio, 5000);
  EXPECT_EQ(source.Time(), heldAt);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  MixLeft(audio, 1000);
  EXPECT_NEAR(source.Time(), heldAt + 1000.0f / engine::AudioClip::kSampleRate, 1e-6f);
}

TEST_F(AudioSourceTest, TheListenerPauseHoldsEverySourceAndCountsThemAsPlaying) {
  AudioSource& hum = AddSource(Ramp(48000), {.loop = true});
  // Ignores the listener's pause, so it stands for a sound that must be heard while the game is
  // frozen.
  AudioSource& click =
      AddSource(Constant(48000, 0.5f), {.playOnAwake = false, .ignoreListenerPause = true});
  MixLeft(audio, 1000);
  AudioListener::Pause(true);  // the game froze
  MixLeft(audio, Mixer::kRampFrames);
  const float heldAt = hum.Time();
  click.Play();  // a pause panel's button still clicks
  // The mix is exactly the click's 0.5, which also shows that the held hum adds nothing.
  EXPECT_FLOAT_EQ(Settled(), 0.5f);
  EXPECT_EQ(hum.Time(), heldAt);
  // Unlike a source's own Pause, the listener's pause leaves IsPlaying true, so code that waits
  // for a sound to end does not take a freeze for its end.
  EXPECT_TRUE(hum.IsPlaying());
  click.Stop();
  AudioListener::Pause(false);
  MixLeft(audio, 100);
  EXPECT_GT(hum.Time(), heldAt);
}

TEST_F(AudioSourceTest, DeactivatingDisablingOrDestroyingStopsTheSound) {
  enum class How { Deactivate, Disable, Destroy };
  // Each round has to end without active voices, because the next one expects its new source alone
  // at 0.5.
  for (const How how : {How::Deactivate, How::Disable, How::Destroy}) {
    SCOPED_TRACE(static_cast<int>(how));
    AudioSource& source = AddSource(Constant(48000, 0.5f), {.loop = true});
    EXPECT_FLOAT_EQ(Settled(), 0.5f);
    if (how == How::Deactivate) source.Object().SetActive(false);
    if (how == How::Disable) source.Enabled(false);
    if (how == How::Destroy) source.Object().Destroy();
    engine.RunFrame(0.02f);  // a destruction happens at the end of the frame
    // After the frame a destroyed source no longer exists, so the reference may be used only in
    // the other two cases.
    if (how != How::Destroy) {
      EXPECT_FALSE(source.IsPlaying());
    }
    EXPECT_EQ(Settled(), 0.0f);
    EXPECT_EQ(audio.ActiveVoiceCount(), 0u);
    if (how == How::Disable) {
      source.Play();  // a disabled source cannot play
      EXPECT_FALSE(source.IsPlaying());
    }
  }
}

TEST_F(AudioSourceTest, ReactivatingAPlayOnAwakeSourceStartsItAgain) {
  // The bus's sound holder: switched off by the pause panel, on again by resume.
  engine::SceneObject& holder = engine.ActiveScene().CreateObject("All Audio Sources");
  AudioSource& hum =
      holder.AddComponent<AudioSource>(Ramp(48000), engine::AudioSourceSettings{.loop = true});
  AudioSource& start = holder.AddComponent<AudioSource>(
      Ramp(48000), engine::AudioSourceSettings{.playOnAwake = false});
  // Both sources are playing when the holder is switched off, so the difference afterwards comes
  // from playOnAwake alone.
  start.Play();
  MixLeft(audio, 1000);
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_TRUE(hum.IsPlaying());
  // The hum starts over from 0 and does not go on from the 1000 frames it had played.
  EXPECT_EQ(hum.Time(), 0.0f);
  EXPECT_FALSE(start.IsPlaying());
}

TEST_F(AudioSourceTest, AClonePlaysOnItsOwnVoice) {
  AudioSource& original = AddSource(Constant(48000, 0.25f), {.loop = true});
  AudioSource& copy = engine.ActiveScene().Instantiate(original);
  EXPECT_TRUE(original.IsPlaying());
  EXPECT_TRUE(copy.IsPlaying());
  // Two voices of 0.25 add up to 0.5. Stopping the copy takes away only its own share.
  EXPECT_FLOAT_EQ(Settled(), 0.5f);
  copy.Stop();
  EXPECT_TRUE(original.IsPlaying());
  EXPECT_FLOAT_EQ(Settled(), 0.25f);
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
  AudioSource& source = AddSource(Constant(48000, 0.5f), {.loop = true});
  // Changing the clip stops playback and does not start the new clip, which waits for Play.
  source.Clip(Constant(48000, 0.25f));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Settled(), 0.0f);
  source.Play();
  EXPECT_FLOAT_EQ(Settled(), 0.25f);
}

// No audio system is created here, so Play has nothing to play on: it must return quietly and
// leave the source stopped at 0.
TEST(AudioSourceWithoutSystem, StaysQuiet) {
  engine::Engine engine;
  auto& source =
      engine.ActiveScene().CreateObject("speaker").AddComponent<AudioSource>(Constant(100, 1.0f));
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
}

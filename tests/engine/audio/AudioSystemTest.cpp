/*
 * Checks how the audio system advances sound for each kind of output. Silent output moves voices
 * on by the engine's frame time, so its tests step frames and compare exact times. Device output
 * is mixed by SDL on another thread, so its test has to wait for real time to pass. The SDL driver
 * is chosen through an environment variable, which must be set before the audio system is built.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"

using audio_test::Constant;
using audio_test::Ramp;
using engine::AudioOutput;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Console;

namespace {

// Sets an environment variable for one test.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (old_.empty())
      unsetenv(name_);
    else
      setenv(name_, old_.c_str(), 1);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as the string literals used
  // below do.
  const char* name_;
  std::string old_;
};

}  // namespace

TEST(AudioSystem, SilentOutputRunsTheSoundsInRealTime) {
  engine::Engine engine;
  AudioSystem audio(engine, AudioOutput::Silent);
  EXPECT_EQ(audio.Output(), AudioOutput::Silent);
  auto& click =
      engine.ActiveScene().CreateObject("click").AddComponent<AudioSource>(Ramp(4800));  // 0.1 s
  auto& hum = engine.ActiveScene().CreateObject("hum").AddComponent<AudioSource>(
      Ramp(48000), engine::AudioSourceSettings{.loop = true});
  // Five frames are 5/60 = 0.083 s, still inside the 0.1 s click. Two more make 7/60 = 0.117 s,
  // past its end.
  engine.RunFrames(5, 1.0f / 60.0f);
  EXPECT_TRUE(click.IsPlaying());
  EXPECT_NEAR(hum.Time(), 5.0f / 60.0f, 1e-4f);
  engine.RunFrames(2, 1.0f / 60.0f);
  EXPECT_FALSE(click.IsPlaying());
  EXPECT_TRUE(hum.IsPlaying());
}

TEST(AudioSystem, ADeviceMixesOnItsOwnThread) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  engine::Engine engine;
  AudioSystem audio(engine, AudioOutput::Device);
  ASSERT_EQ(audio.Output(), AudioOutput::Device);
  auto& hum = engine.ActiveScene().CreateObject("hum").AddComponent<AudioSource>(
      Ramp(48000), engine::AudioSourceSettings{.loop = true});
  // The dummy driver calls back at the pace of a real device; wait for a few buffers.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The deadline turns a device that never calls back into a failed check instead of a test that
  // hangs.
  while (hum.Time() < 0.05f && std::chrono::steady_clock::now() < deadline) {
    hum.Pitch(1.5f);  // the game thread changes voices while the device mixes them
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(hum.Time(), 0.05f);
  EXPECT_TRUE(hum.IsPlaying());
}

TEST(AudioSystem, NoUsableDeviceFallsBackToSilenceWithOneLine) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
  // Drops lines left by earlier tests, so the count below covers only this start-up.
  Console::Clear();
  engine::Engine engine;
  AudioSystem audio(engine, AudioOutput::Device);
  EXPECT_EQ(audio.Output(), AudioOutput::Silent);
  const auto lines = Console::Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
  EXPECT_NE(lines[0].text.find("playing silently"), std::string::npos);

  auto& source = engine.ActiveScene().CreateObject("hum").AddComponent<AudioSource>(
      Constant(48000, 0.5f), engine::AudioSourceSettings{.loop = true});
  // After the fallback, sounds still keep time: a frame of 0.1 s moves the source on by 0.1 s.
  engine.RunFrame(0.1f);
  EXPECT_NEAR(source.Time(), 0.1f, 1e-4f);
}

#pragma once
// The engine's sound output: owns the mixer and feeds it to an SDL2 audio device (float32,
// stereo, 48 kHz, buffers of 512 frames), or plays silently.
//
//   AudioOutput::Device  opens the default device; if SDL audio cannot start or no device
//                        opens, it logs one line and runs as Silent.
//   AudioOutput::Silent  no device (headless runs): at each frame's rendering the mixer is run
//                        for the frame's real duration, so sounds end when they would be heard
//                        to end.
//   AudioOutput::Manual  no device, and nothing advances until Mix is called (tests, tools).
//
// Threads: with a device, SDL runs Mix in its audio thread while holding the device's lock.
// Every call from the game thread takes the same lock (SDL_LockAudioDevice) for a few field
// writes or reads on the mixer, so the callback waits microseconds at most, and the mixer
// neither allocates nor frees while mixing. The listener's volume and pause are atomics that
// the callback reads at the start of each buffer.
//
// Make the system after the engine and destroy it first (a plain local after the engine's
// does both); sources find it through the engine and go quiet without it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

namespace engine {

enum class AudioOutput : std::int32_t { Device = 0, Silent = 1, Manual = 2 };

class AudioSystem : public EngineSystem {
 public:
  AudioSystem(Engine& engine, AudioOutput output);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  ~AudioSystem() override;

  // What it runs as: Device only when a device is open.
  AudioOutput Output() const { return output_; }

  // Voices, for AudioSource (see Mixer for what each does).
  VoiceId Play(AudioClipRef clip, const VoiceSettings& settings, double startFrame = 0.0);
  void Configure(VoiceId voice, const VoiceSettings& settings);
  void Hold(VoiceId voice, bool held);
  void Stop(VoiceId voice);
  bool IsActive(VoiceId voice) const;
  double Position(VoiceId voice) const;
  void Seek(VoiceId voice, double frame);
  std::size_t ActiveVoiceCount() const;

  // Mixes stereo.size() / 2 frames now, with the listener's current settings. For Manual and
  // Silent outputs; a device mixes on its own.
  void Mix(std::span<float> stereo);

  void Render() override;

 private:
  class DeviceLock;
  void OpenDevice();
  void MixWithListener(std::span<float> stereo);
  static void FillDeviceBuffer(void* self, std::uint8_t* stream, int bytes);

  Engine& engine_;
  Mixer mixer_;
  AudioOutput output_;
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID, 0 when none
  double silentFramesOwed_ = 0.0;
  std::vector<float> scratch_;
};

}  // namespace engine

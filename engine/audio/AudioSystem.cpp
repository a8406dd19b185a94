/*
 * Feeds one Mixer to an SDL device or advances it silently with the game's frames. The public
 * voice calls take DeviceLock and forward to the mixer, which the audio callback uses under the
 * same lock. Samples are produced in MixWithListener, reached from the callback, from Mix, and
 * from Render when the output is silent. Render also lets go of the clips of ended voices,
 * whatever the output.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// At 48000 Hz a buffer lasts about 10.7 ms, roughly the delay before a change from the game
// reaches the mix.
constexpr int kDeviceBufferFrames = 512;
constexpr std::size_t kSilentChunkFrames = 1024;
// A stalled frame does not make the silent output catch up on more than this.
constexpr double kMaximumSilentSeconds = 0.5;

}  // namespace

// Holds the device's lock, which SDL also holds while the callback mixes.
class AudioSystem::DeviceLock {
 public:
  // Without a device there is no callback thread to keep out, so id 0 locks nothing.
  explicit DeviceLock(std::uint32_t device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;
  ~DeviceLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }

 private:
  std::uint32_t device_;
};

AudioSystem::AudioSystem(Engine& engine, AudioOutput output)
    : engine_(engine), output_(output), scratch_(kSilentChunkFrames * Mixer::kChannels) {
  if (output_ == AudioOutput::Device) {
    OpenDevice();
  } else if (output_ == AudioOutput::Silent) {
    Log("audio: silent output, no audio device is used");
  }
  // Registered last, so the output is settled before sources can find the system.
  engine_.AddSystem(*this);
}

AudioSystem::~AudioSystem() {
  // Unregistered first, so sources no longer find a system that is shutting down.
  engine_.RemoveSystem(*this);
  if (device_ != 0) {
    // Closed in the destructor's body because the callback uses mixer_, which is destroyed only
    // after it.
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioSystem::OpenDevice() {
  // Assumed silent until a device is open, so each early return below leaves a working silent
  // output.
  output_ = AudioOutput::Silent;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("audio: no sound, SDL audio could not start ({}); playing silently", SDL_GetError());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = AudioClip::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = static_cast<Uint8>(Mixer::kChannels);
  wanted.samples = static_cast<Uint16>(kDeviceBufferFrames);
  wanted.callback = &AudioSystem::FillDeviceBuffer;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware takes, and the mixer stays
  // at its own rate and layout.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    LogWarning("audio: no sound, no audio device could be opened ({}); playing silently",
               SDL_GetError());
    // Balances the successful start above; the destructor does this only when a device was opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  device_ = device;
  output_ = AudioOutput::Device;
  const char* driver = SDL_GetCurrentAudioDriver();
  Log("audio: {} device, {} Hz, {} frames a buffer", driver != nullptr ? driver : "unknown",
      obtained.freq, obtained.samples);
  // SDL opens a device paused, so the callback begins only from here.
  SDL_PauseAudioDevice(device_, 0);
}

VoiceId AudioSystem::Play(AudioClipRef clip, const VoiceSettings& settings, double startFrame) {
  DeviceLock lock(device_);
  // A sound started while the listener is paused must start held.
  mixer_.ListenerPause(AudioListener::Pause());
  const VoiceId voice = mixer_.Play(std::move(clip), settings, startFrame);
  if (voice == 0 && mixer_.ActiveVoiceCount() > 0) {
    LogWarning("audio: every voice is busy; a sound was dropped");
  }
  return voice;
}

void AudioSystem::Configure(VoiceId voice, const VoiceSettings& settings) {
  DeviceLock lock(device_);
  mixer_.Configure(voice, settings);
}

void AudioSystem::Hold(VoiceId voice, bool held) {
  DeviceLock lock(device_);
  mixer_.Hold(voice, held);
}

void AudioSystem::Stop(VoiceId voice) {
  DeviceLock lock(device_);
  mixer_.Stop(voice);
}

bool AudioSystem::IsActive(VoiceId voice) const {
  DeviceLock lock(device_);
  return mixer_.IsActive(voice);
}

double AudioSystem::Position(VoiceId voice) const {
  DeviceLock lock(device_);
  return mixer_.Position(voice);
}

void AudioSystem::Seek(VoiceId voice, double frame) {
  DeviceLock lock(device_);
  mixer_.Seek(voice, frame);
}

std::size_t AudioSystem::ActiveVoiceCount() const {
  DeviceLock lock(device_);
  return mixer_.ActiveVoiceCount();
}

void AudioSystem::Mix(std::span<float> stereo) {
  DeviceLock lock(device_);
  MixWithListener(stereo);
}

void AudioSystem::Render() {
  {
    // Ended voices give their clips back here, on the game thread.
    DeviceLock lock(device_);
    mixer_.Collect();
  }
  // A device advances through its callback and Manual through Mix; only silent output is run from
  // here.
  if (output_ != AudioOutput::Silent) return;
  // Unscaled time keeps sounds at their real duration when the game is slowed or frozen.
  const double seconds =
      std::min(static_cast<double>(engine_.GetTime().UnscaledDeltaTime()), kMaximumSilentSeconds);
  // Fractions are carried over: at 144 frames a second each one owes 333.33 audio frames, so 333
  // are mixed and the rest is kept, and rounding does not add up to drift.
  silentFramesOwed_ += seconds * AudioClip::kSampleRate;
  auto frames = static_cast<std::size_t>(std::floor(silentFramesOwed_));
  silentFramesOwed_ -= static_cast<double>(frames);
  while (frames > 0) {
    // The scratch buffer holds one chunk and is overwritten each time. A capped stall of 0.5
    // seconds, 24000 frames, takes 23 full chunks and one of 448.
    const std::size_t chunk = std::min(frames, kSilentChunkFrames);
    MixWithListener(std::span<float>(scratch_).first(chunk * Mixer::kChannels));
    frames -= chunk;
  }
}

// Takes no lock itself: Mix already has it, the callback runs under it, and Render comes here only
// without a device. Volume and pause are read once per call, so they hold for the whole buffer.
void AudioSystem::MixWithListener(std::span<float> stereo) {
  mixer_.ListenerVolume(AudioListener::Volume());
  mixer_.ListenerPause(AudioListener::Pause());
  mixer_.Mix(stereo);
}

void AudioSystem::FillDeviceBuffer(void* self, std::uint8_t* stream, int bytes) {
  // SDL holds the device's lock around this call.
  auto* system = static_cast<AudioSystem*>(self);
  // The device was opened for native floats with no changes allowed, so the bytes can be read as
  // floats: 512 stereo frames are 4096 bytes, or 1024 samples.
  auto* samples = static_cast<float*>(static_cast<void*>(stream));
  system->MixWithListener(
      std::span<float>(samples, static_cast<std::size_t>(bytes) / sizeof(float)));
}

}  // namespace engine

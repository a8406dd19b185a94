#pragma once
// The software mixer: plays clips as voices into an interleaved stereo float buffer at
// AudioClip::kSampleRate. It has no lock of its own and is not tied to a device: the owner
// (AudioSystem) serialises the game thread's calls with the device's callback, and tests
// call Mix directly to get exact samples.
//
// Every gain change (volume, mute, pause, stop, listener volume) is ramped over a few
// milliseconds so that nothing clicks. A voice held by a pause keeps playing through its
// fade-out and then stands still at that position until it is released.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// 0 is never a voice.
using VoiceId = std::uint32_t;

struct VoiceSettings {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed, 0..kMaximumPitch; 2 plays twice as fast, an octave up
  bool loop = false;
  bool mute = false;
  bool ignoreListenerPause = false;
};

class Mixer {
 public:
  static constexpr int kChannels = 2;
  static constexpr float kMaximumPitch = 8.0f;
  // Frames a gain ramp takes from 0 to 1 (about 2.7 ms).
  static constexpr int kRampFrames = 128;

  explicit Mixer(std::size_t maxVoices = 64);

  // Starts a clip at a frame of it; returns 0 when every voice is busy or there is no clip.
  VoiceId Play(AudioClipRef clip, const VoiceSettings& settings, double startFrame = 0.0);
  void Configure(VoiceId voice, const VoiceSettings& settings);
  // Holds the voice where it is (after a short fade) or lets it go on.
  void Hold(VoiceId voice, bool held);
  // Fades the voice out and ends it; its id is forgotten at once.
  void Stop(VoiceId voice);
  // Whether the voice still exists: not stopped and, for a one-shot, not run to its end.
  bool IsActive(VoiceId voice) const;
  // Frames into the clip (fractional under pitch); 0 for an unknown voice.
  double Position(VoiceId voice) const;
  void Seek(VoiceId voice, double frame);
  std::size_t ActiveVoiceCount() const;

  // The listener: a master gain and a pause that holds every voice not ignoring it.
  void ListenerVolume(float volume);
  float ListenerVolume() const { return listenerVolume_; }
  void ListenerPause(bool paused) { listenerPaused_ = paused; }
  bool ListenerPause() const { return listenerPaused_; }

  // Writes frames = stereo.size() / 2 frames of the mix (the buffer is overwritten). Runs on
  // the audio thread: it neither allocates nor frees, so ended voices keep their clip until
  // Collect is called from the game thread.
  void Mix(std::span<float> stereo);
  void Collect();

 private:
  struct Voice {
    VoiceId id = 0;  // 0 once stopped or ended
    AudioClipRef clip;
    VoiceSettings settings;
    double position = 0.0;
    float gain = 0.0f;
    bool held = false;
    bool releasing = false;  // fading out after Stop
    bool ended = true;       // the slot is free (its clip may still wait for Collect)
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  bool IsSilencedByPause(const Voice& voice) const;
  float TargetGain(const Voice& voice) const;
  // Adds one voice into the buffer and moves it on.
  void MixVoice(Voice& voice, std::span<float> stereo);

  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float listenerVolume_ = 1.0f;
  float masterGain_ = 1.0f;
  bool listenerPaused_ = false;
};

}  // namespace engine

#pragma once
// A sound on a scene object: one clip, played, paused and stopped by the game, with its own
// volume, pitch, loop and mute. A source that plays on awake starts each time it becomes
// enabled on an active object (activating the bus's sound holder starts its engine sound
// again); disabling, deactivating or destroying it stops it. Without an AudioSystem in the
// engine a source stays quiet and never reports playing.

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// What a source is set up with; also its state between plays.
struct AudioSourceSettings {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  bool ignoreListenerPause = false;
};

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClipRef clip, AudioSourceSettings settings = {});

  const AudioClipRef& Clip() const { return clip_; }
  // A new clip stops the old one.
  void Clip(AudioClipRef clip);

  // From the start (again, when already playing).
  void Play();
  void Stop();
  // Holds the sound where it is; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Playing: started, not stopped, not paused by itself, and for a one-shot not yet at its
  // end. A source held by the listener's pause still counts as playing.
  bool IsPlaying() const;

  // Seconds into the clip at normal pitch.
  float Time() const;
  void Time(float seconds);

  float Volume() const { return settings_.volume; }
  void Volume(float volume);
  // Playback speed: 2 is twice as fast and an octave higher. Clamped to 0..8.
  float Pitch() const { return settings_.pitch; }
  void Pitch(float pitch);
  bool Loop() const { return settings_.loop; }
  void Loop(bool loop);
  bool Mute() const { return settings_.mute; }
  void Mute(bool mute);
  bool PlayOnAwake() const { return settings_.playOnAwake; }
  void PlayOnAwake(bool playOnAwake) { settings_.playOnAwake = playOnAwake; }
  bool IgnoreListenerPause() const { return settings_.ignoreListenerPause; }
  void IgnoreListenerPause(bool ignore);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The voice this source plays on. A copy (a clone of the object) plays nothing yet.
  struct Playback {
    VoiceId voice = 0;
    bool paused = false;
    Playback() = default;
    Playback(const Playback&) {}
    Playback& operator=(const Playback&) = delete;
  };

  AudioSystem* System() const;
  VoiceSettings Voice() const;
  void Start();
  void PushSettings();

  AudioClipRef clip_;
  AudioSourceSettings settings_;
  Playback playback_;
};

}  // namespace engine

/*
 * Turns a component's calls into operations on one mixer voice, reached through the engine's
 * AudioSystem. Start takes the voice and keeps its id in playback_, where 0 means none. Setters
 * store their value first and then push the whole set to a current voice, so changes made while
 * idle apply from the next start.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSource::AudioSource(AudioClipRef clip, AudioSourceSettings settings)
    : clip_(std::move(clip)), settings_(settings) {}

void AudioSource::Clip(AudioClipRef clip) {
  // Setting the clip it already has leaves the sound running.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  // Like a disabled speaker, a source that is not active and enabled cannot play.
  if (IsActiveAndEnabled()) Start();
}

void AudioSource::Stop() {
  if (playback_.voice != 0) {
    if (AudioSystem* system = System()) system->Stop(playback_.voice);
  }
  // Forgotten even when no system was found, so the source counts as stopped either way.
  playback_.voice = 0;
  playback_.paused = false;
}

void AudioSource::Pause() {
  // A one-shot that has ended still has its old id here, but IsPlaying asks the system, so it
  // cannot be paused.
  if (playback_.paused || !IsPlaying()) return;
  playback_.paused = true;
  if (AudioSystem* system = System()) system->Hold(playback_.voice, true);
}

void AudioSource::UnPause() {
  if (!playback_.paused) return;
  playback_.paused = false;
  if (AudioSystem* system = System()) system->Hold(playback_.voice, false);
}

bool AudioSource::IsPlaying() const {
  // The source's own pause is answered here because a held voice is still active in the mixer.
  if (playback_.voice == 0 || playback_.paused) return false;
  const AudioSystem* system = System();
  return system != nullptr && system->IsActive(playback_.voice);
}

float AudioSource::Time() const {
  const AudioSystem* system = System();
  if (system == nullptr || playback_.voice == 0) return 0.0f;
  // Position 72000 gives 1.5 seconds. An ended voice reports 0.
  return static_cast<float>(system->Position(playback_.voice) / AudioClip::kSampleRate);
}

void AudioSource::Time(float seconds) {
  AudioSystem* system = System();
  if (system == nullptr || playback_.voice == 0) return;
  system->Seek(playback_.voice, static_cast<double>(seconds) * AudioClip::kSampleRate);
}

void AudioSource::Volume(float volume) {
  settings_.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  PushSettings();
}

void AudioSource::Pitch(float pitch) {
  // NaN becomes normal speed here; the mixer's own check would turn it into 0, which stands still.
  settings_.pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, Mixer::kMaximumPitch);
  PushSettings();
}

void AudioSource::Loop(bool loop) {
  settings_.loop = loop;
  PushSettings();
}

void AudioSource::Mute(bool mute) {
  settings_.mute = mute;
  PushSettings();
}

void AudioSource::IgnoreListenerPause(bool ignore) {
  settings_.ignoreListenerPause = ignore;
  PushSettings();
}

void AudioSource::OnEnable() {
  if (settings_.playOnAwake) Start();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

AudioSystem* AudioSource::System() const {
  // A template finds no system, so nothing it is told to play takes a voice.
  if (Object().IsTemplate()) return nullptr;
  return GetEngine().FindSystem<AudioSystem>();
}

VoiceSettings AudioSource::Voice() const {
  return VoiceSettings{.volume = settings_.volume,
                       .pitch = settings_.pitch,
                       .loop = settings_.loop,
                       .mute = settings_.mute,
                       .ignoreListenerPause = settings_.ignoreListenerPause};
}

void AudioSource::Start() {
  // Gives up the old voice, which fades out in the mixer while the new one starts, and clears a
  // pause left from before.
  Stop();
  if (!clip_) return;
  // The id is 0 when the mixer has no free slot; the source then simply reports not playing.
  if (AudioSystem* system = System()) playback_.voice = system->Play(clip_, Voice());
}

void AudioSource::PushSettings() {
  if (playback_.voice == 0) return;
  if (AudioSystem* system = System()) system->Configure(playback_.voice, Voice());
}

}  // namespace engine

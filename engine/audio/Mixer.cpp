/*
 * Sums a fixed set of voice slots into interleaved stereo, moving gains in small steps so that
 * stops, pauses and volume changes do not click. A voice plays from Play until its clip ends, or
 * until Stop has faded it out; its slot is then marked ended and can be reused. Callers name
 * voices by id, and an outdated id finds nothing, so calls with it do nothing. There is no locking
 * here: callers must keep Mix and the other calls from overlapping.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// A full change between 0 and 1 is spread over kRampFrames frames.
constexpr float kRampStep = 1.0f / static_cast<float>(Mixer::kRampFrames);

float Clamped(float value, float low, float high) {
  // Clamp would return NaN unchanged, and it would then spread through the mix.
  if (std::isnan(value)) return low;
  return std::clamp(value, low, high);
}

VoiceSettings Sanitised(VoiceSettings settings) {
  settings.volume = Clamped(settings.volume, 0.0f, 1.0f);
  settings.pitch = Clamped(settings.pitch, 0.0f, Mixer::kMaximumPitch);
  return settings;
}

float StepTowards(float gain, float target) {
  // The min and max land exactly on the target, which MixVoice relies on when it compares the gain
  // with 0.
  return gain < target ? std::min(gain + kRampStep, target) : std::max(gain - kRampStep, target);
}

// The clip's sound between two samples; a looping clip runs from its last sample into its
// first, a one-shot into silence.
float SampleAt(std::span<const float> samples, double position, bool loop) {
  // The position must lie inside the clip. At 2.25, with samples 0.4 and 0.8 at indices 2 and 3,
  // the result is 0.4 + 0.4 * 0.25 = 0.5.
  const auto index = static_cast<std::size_t>(position);
  const auto fraction = static_cast<float>(position - static_cast<double>(index));
  const float current = samples[index];
  const std::size_t next = index + 1;
  const float following = next < samples.size() ? samples[next] : (loop ? samples[0] : 0.0f);
  return current + (following - current) * fraction;
}

}  // namespace

Mixer::Mixer(std::size_t maxVoices) : voices_(std::max<std::size_t>(maxVoices, 1)) {}

VoiceId Mixer::Play(AudioClipRef clip, const VoiceSettings& settings, double startFrame) {
  // An empty clip is refused because the clamping and looping below need at least one sample.
  if (!clip || clip->FrameCount() == 0) return 0;
  // A stopped voice that is still fading has not ended, so its slot is not taken and the fade is
  // not cut off.
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.ended; });
  if (free == voices_.end()) return 0;
  const auto frames = static_cast<double>(clip->FrameCount());
  Voice& voice = *free;
  voice.clip =
      std::move(clip);  // the slot's previous clip, if any, is freed here on the game thread
  voice.id = nextId_++;
  // 0 means no voice, so the counter skips it when it wraps around.
  if (nextId_ == 0) nextId_ = 1;
  voice.settings = Sanitised(settings);
  // Kept on a real sample: frame 1000 of a 480-frame clip becomes 479.
  voice.position = std::isnan(startFrame) ? 0.0 : std::clamp(startFrame, 0.0, frames - 1.0);
  voice.held = false;
  voice.releasing = false;
  voice.ended = false;
  // A sound started during a pause waits silently; otherwise it starts at full gain so that
  // the clip's own attack is heard as made.
  voice.gain = IsSilencedByPause(voice) ? 0.0f : TargetGain(voice);
  return voice.id;
}

void Mixer::Configure(VoiceId voice, const VoiceSettings& settings) {
  if (Voice* found = Find(voice)) found->settings = Sanitised(settings);
}

void Mixer::Hold(VoiceId voice, bool held) {
  if (Voice* found = Find(voice)) found->held = held;
}

void Mixer::Stop(VoiceId voice) {
  if (Voice* found = Find(voice)) {
    // Without its id the voice is gone for callers at once, while the slot sounds on until its
    // gain reaches zero.
    found->id = 0;
    found->releasing = true;
  }
}

bool Mixer::IsActive(VoiceId voice) const { return Find(voice) != nullptr; }

double Mixer::Position(VoiceId voice) const {
  const Voice* found = Find(voice);
  return found != nullptr ? found->position : 0.0;
}

void Mixer::Seek(VoiceId voice, double frame) {
  Voice* found = Find(voice);
  if (found == nullptr) return;
  const auto frames = static_cast<double>(found->clip->FrameCount());
  found->position = std::isnan(frame) ? 0.0 : std::clamp(frame, 0.0, frames - 1.0);
}

std::size_t Mixer::ActiveVoiceCount() const {
  return static_cast<std::size_t>(std::count_if(
      voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0 && !v.ended; }));
}

void Mixer::ListenerVolume(float volume) { listenerVolume_ = Clamped(volume, 0.0f, 1.0f); }

void Mixer::Mix(std::span<float> stereo) {
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  for (Voice& voice : voices_) {
    // An ended slot may have lost its clip to Collect, and MixVoice reads the clip without
    // checking.
    if (!voice.ended) MixVoice(voice, stereo);
  }
  const std::size_t frames = stereo.size() / kChannels;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    // Stepped once per frame, outside the channel loop, so both channels get the same gain.
    masterGain_ = StepTowards(masterGain_, listenerVolume_);
    for (std::size_t channel = 0; channel < kChannels; ++channel) {
      float& out = stereo[frame * kChannels + channel];
      // Limited after summing: two voices at 0.8 add up to 1.6 and come out as 1.
      out = std::clamp(out * masterGain_, -1.0f, 1.0f);
    }
  }
}

void Mixer::Collect() {
  for (Voice& voice : voices_) {
    // Released here and not in MixVoice, so that mixing itself frees no memory.
    if (voice.ended) voice.clip.reset();
  }
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
  return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
  if (voice == 0) return nullptr;
  for (const Voice& candidate : voices_) {
    if (candidate.id == voice && !candidate.ended) return &candidate;
  }
  return nullptr;
}

bool Mixer::IsSilencedByPause(const Voice& voice) const {
  // Ignoring the listener's pause does not lift the voice's own hold.
  return voice.held || (listenerPaused_ && !voice.settings.ignoreListenerPause);
}

float Mixer::TargetGain(const Voice& voice) const {
  if (voice.releasing || IsSilencedByPause(voice) || voice.settings.mute) return 0.0f;
  return voice.settings.volume;
}

void Mixer::MixVoice(Voice& voice, std::span<float> stereo) {
  const std::span<const float> samples = voice.clip->Samples();
  const auto length = static_cast<double>(samples.size());
  const auto pitch = static_cast<double>(voice.settings.pitch);
  const float target = TargetGain(voice);
  const bool standsStill = IsSilencedByPause(voice);
  const std::size_t frames = stereo.size() / kChannels;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    voice.gain = StepTowards(voice.gain, target);
    // An exact zero means the fade is over. A stopped voice ends here, even one that was paused
    // and already silent.
    if (voice.gain == 0.0f) {
      if (voice.releasing) {
        voice.ended = true;
        return;
      }
      // A paused voice keeps its position once silent. One that is muted or at volume 0 runs on
      // unheard, so a one-shot still ends on time.
      if (standsStill) return;
    }
    if (voice.gain != 0.0f) {
      const float sample = SampleAt(samples, voice.position, voice.settings.loop) * voice.gain;
      stereo[frame * kChannels] += sample;
      stereo[frame * kChannels + 1] += sample;
    }
    // The pitch is the step in samples per output frame: 2 skips every other sample, and 0 stays
    // in place, so such a voice does not end by itself.
    voice.position += pitch;
    if (voice.position >= length) {
      if (!voice.settings.loop) {
        voice.ended = true;
        voice.id = 0;
        return;
      }
      // A step can be longer than the clip: with 5 samples, position 4 and pitch 8 the sum is 12,
      // which wraps to 2; subtracting the length once would leave 7, past the end.
      voice.position = std::fmod(voice.position, length);
    }
  }
}

}  // namespace engine

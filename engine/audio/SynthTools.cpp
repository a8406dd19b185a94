/*
 * Synthesises tones and noise into float buffers, then filters, echoes and levels them in place.
 * AddNote sums its partials on top of what the buffer already holds, so overlapping notes can pass
 * 1 until Normalise scales them. No state is kept between calls: the same arguments give the same
 * samples. RemoveOffset belongs before Normalise, since shifting the samples changes their peak.
 */
#include "engine/audio/SynthTools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace engine::synth {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The clamp holds the curve at 0 before the ramp and at 1 after it, and its slope is zero at both
// ends, so it joins a flat level without a corner.
float RaisedCosine(double fraction) {
  return static_cast<float>(0.5 -
                            0.5 * std::cos(std::numbers::pi * std::clamp(fraction, 0.0, 1.0)));
}

}  // namespace

float Envelope::At(double seconds, double hold) const {
  if (seconds < 0.0) return 0.0f;
  float level = sustain;
  if (seconds < attack) {
    level = RaisedCosine(seconds / attack);
  } else if (seconds < attack + decay) {
    const auto fraction = static_cast<float>((seconds - attack) / decay);
    level = 1.0f - (1.0f - sustain) * fraction;
  }
  // The release scales whatever level the note has reached, so a hold shorter than the attack
  // fades from there without a jump. A release of 0 divides to infinity, which the clamp turns
  // into immediate silence.
  if (seconds > hold) level *= 1.0f - RaisedCosine((seconds - hold) / release);
  return level;
}

// Note 69 is 440 Hz and 12 steps double it: 60 gives 440 * 2^(-9/12), about 261.6 Hz.
double MidiFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void AddNote(std::vector<float>& buffer, double startSeconds, double holdSeconds, double frequency,
             const Tone& tone, const Envelope& envelope, float level, bool looped) {
  if (buffer.empty()) return;
  const auto start = static_cast<std::size_t>(std::llround(startSeconds * kRate));
  const auto frames = static_cast<std::size_t>(std::ceil(envelope.Length(holdSeconds) * kRate));
  // Each partial is a phasor turned by a fixed step a sample: no sine per sample, and a few
  // seconds of turning stay far more exact than the samples can show.
  struct Partial {
    double re = 1.0, im = 0.0;          // the phasor, starting at phase 0
    double stepRe = 1.0, stepIm = 0.0;  // its turn per sample
    double level = 0.0;
    static Partial Of(double hz, double partialLevel) {
      const double turn = kTwoPi * hz / kRate;
      return {1.0, 0.0, std::cos(turn), std::sin(turn), partialLevel};
    }
    void Turn() {
      // A complex multiplication by the step; nextRe is kept aside because im still needs the old
      // re.
      const double nextRe = re * stepRe - im * stepIm;
      im = re * stepIm + im * stepRe;
      re = nextRe;
    }
  };
  std::vector<Partial> partials;
  for (std::size_t k = 0; k < tone.levels.size(); ++k) {
    const double multiple = static_cast<double>(k + 1);
    const double partialLevel = static_cast<double>(tone.levels[k]);
    if (partialLevel == 0.0) continue;
    partials.push_back(Partial::Of(multiple * frequency, partialLevel));
    if (tone.detuneHz != 0.0)
      partials.push_back(Partial::Of(multiple * (frequency + tone.detuneHz), partialLevel));
  }
  // Detuning doubles the number of partials, so the sum is halved to stay within the bounds of one
  // voice.
  const double voices = tone.detuneHz != 0.0 ? 0.5 : 1.0;
  for (std::size_t i = 0; i < frames; ++i) {
    std::size_t at = start + i;
    if (at >= buffer.size()) {
      if (!looped) break;
      at %= buffer.size();
    }
    const double t = static_cast<double>(i) / kRate;
    double sum = 0.0;
    for (Partial& partial : partials) {
      sum += partial.level * partial.im;
      partial.Turn();
    }
    buffer[at] += static_cast<float>(sum * voices) * envelope.At(t, holdSeconds) * level;
  }
}

std::vector<float> Noise(std::size_t frames, std::uint32_t seed) {
  std::vector<float> noise(frames);
  // Xorshift turns zero into zero, so a zero seed would give nothing but -1.
  std::uint32_t state = seed != 0 ? seed : 0x9E3779B9u;
  for (float& sample : noise) {
    // xorshift32: the same noise on every machine, apart from the game's random draws.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    sample = static_cast<float>(static_cast<double>(state) / 2147483647.5 - 1.0);
  }
  return noise;
}

void LowPassLooped(std::span<float> buffer, double cutoffHz) {
  if (buffer.empty()) return;
  const auto coefficient = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kRate));
  float state = 0.0f;
  // This first lap only settles the state; writing here would make the second lap filter twice.
  for (float sample : buffer) state += coefficient * (sample - state);
  for (float& sample : buffer) {
    state += coefficient * (sample - state);
    sample = state;
  }
}

void EchoLooped(std::span<float> buffer, double delaySeconds, float feedback, float wet) {
  const auto delay = static_cast<std::size_t>(std::llround(delaySeconds * kRate));
  if (buffer.empty() || delay == 0 || delay >= buffer.size()) return;
  const std::vector<float> dry(buffer.begin(), buffer.end());
  // The echo line is a ring as long as the buffer: it settles after a few turns.
  std::vector<float> echo(buffer.size(), 0.0f);
  // Frames before `delay` read the echo of the previous turn, which carries the tail across the
  // seam. With 0.375 s in an 8 s ring, one turn holds about 21 repeats, enough for a feedback of
  // 0.3 to fade to almost nothing.
  for (int turn = 0; turn < 3; ++turn) {
    for (std::size_t i = 0; i < echo.size(); ++i) {
      const std::size_t from = (i + echo.size() - delay) % echo.size();
      echo[i] = dry[from] + feedback * echo[from];
    }
  }
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = dry[i] + wet * echo[i];
}

void RemoveOffset(std::span<float> buffer) {
  if (buffer.empty()) return;
  // Summed in double, because a float total loses small samples over a long buffer.
  double sum = 0.0;
  for (float sample : buffer) sum += static_cast<double>(sample);
  const auto mean = static_cast<float>(sum / static_cast<double>(buffer.size()));
  for (float& sample : buffer) sample -= mean;
}

void Normalise(std::span<float> buffer, float peak) {
  float largest = 0.0f;
  for (float sample : buffer) largest = std::max(largest, std::abs(sample));
  if (largest == 0.0f) return;
  const float scale = peak / largest;
  for (float& sample : buffer) sample *= scale;
}

}  // namespace engine::synth

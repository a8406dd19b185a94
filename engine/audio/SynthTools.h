#pragma once
// Building blocks for sounds made in code: envelopes, tones added into a buffer, filters and
// level control. Buffers are mono at AudioClip::kSampleRate. "Looped" tools treat the buffer
// as a ring, so that what they make runs on without a step from the last sample to the first.

#include <cstdint>
#include <span>
#include <vector>

namespace engine::synth {

// A note's level over time: a raised-cosine attack, a linear decay to the sustain level,
// and from `hold` seconds on a raised-cosine release to silence.
struct Envelope {
  double attack = 0.01;
  double decay = 0.1;
  float sustain = 1.0f;
  double release = 0.05;

  float At(double seconds, double hold) const;
  // Seconds from the start until it is silent.
  double Length(double hold) const { return hold + release; }
};

// A harmonic tone: partial k (1-based) at k times the frequency with level levels[k-1].
struct Tone {
  std::vector<float> levels{1.0f};
  double detuneHz = 0.0;  // a second, equal voice this much higher: a slow beat, a wider sound
};

double MidiFrequency(int note);

// Adds a note of `level` starting at `startSeconds`; in a looped buffer a note that runs past
// the end goes on from the start.
void AddNote(std::vector<float>& buffer, double startSeconds, double holdSeconds, double frequency,
             const Tone& tone, const Envelope& envelope, float level, bool looped);

// Deterministic white noise in -1..1.
std::vector<float> Noise(std::size_t frames, std::uint32_t seed);

// One-pole low-pass around the ring (the filter runs round twice, so its state at the seam
// is the one it would have in an endless loop).
void LowPassLooped(std::span<float> buffer, double cutoffHz);

// A feedback echo around the ring.
void EchoLooped(std::span<float> buffer, double delaySeconds, float feedback, float wet);

// Takes away the buffer's mean: an offset thumps the speaker when a sound starts or stops.
void RemoveOffset(std::span<float> buffer);

// Scales the buffer so that its largest magnitude is `peak` (silence stays silence).
void Normalise(std::span<float> buffer, float peak);

}  // namespace engine::synth

#include "engine/audio/SoundSynth.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/audio/SynthTools.h"

namespace engine {
namespace {

using synth::Envelope;
using synth::Tone;

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<float> Silence(double seconds) {
  return std::vector<float>(static_cast<std::size_t>(std::llround(seconds * kRate)), 0.0f);
}

double Seconds(std::size_t frame) { return static_cast<double>(frame) / kRate; }

// One clip a builder, made on first use (thread-safe) and kept for the process.
template <std::vector<float> (*Build)()>
AudioClipRef Shared(const char* name) {
  static const AudioClipRef clip = AudioClip::Create(name, Build());
  return clip;
}

}  // namespace

AudioClipRef SoundSynth::EngineHum() { return Shared<&SoundSynth::BuildEngineHum>("EngineHum"); }
AudioClipRef SoundSynth::Horn() { return Shared<&SoundSynth::BuildHorn>("Horn"); }
AudioClipRef SoundSynth::Click() { return Shared<&SoundSynth::BuildClick>("Click"); }
AudioClipRef SoundSynth::CountdownBeep() {
  return Shared<&SoundSynth::BuildCountdownBeep>("CountdownBeep");
}
AudioClipRef SoundSynth::MenuMusic() { return Shared<&SoundSynth::BuildMenuMusic>("MenuMusic"); }

std::vector<float> SoundSynth::BuildEngineHum() {
  // One second holding a whole number of firing cycles, with every partial a whole number of
  // hertz and the noise filtered round the ring: the loop has no seam.
  constexpr double kFiringHz = 40.0;  // a six-cylinder diesel near idle
  // Cylinders that fire a little unevenly give the rumble its lope.
  constexpr std::array<double, 4> kStrength{1.0, 0.82, 0.93, 0.78};
  std::vector<float> hum = Silence(1.0);
  std::vector<float> grit = synth::Noise(hum.size(), 0x5EEDu);
  synth::LowPassLooped(grit, 400.0);
  synth::Normalise(grit, 1.0f);
  for (std::size_t i = 0; i < hum.size(); ++i) {
    const double t = Seconds(i);
    const double cycles = kFiringHz * t;
    const double phase = cycles - std::floor(cycles);
    const double strength = kStrength[static_cast<std::size_t>(cycles) % kStrength.size()];
    // Each firing: a knock that rings down before the next; zero at both ends of the cycle.
    // The higher rings carry the sound on small phone speakers, which lose the low rumble.
    const double knock = std::exp(-3.0 * phase) * std::sin(kTwoPi * phase) +
                         0.6 * std::exp(-6.0 * phase) * std::sin(kTwoPi * 3.0 * phase) +
                         0.35 * std::exp(-9.0 * phase) * std::sin(kTwoPi * 7.0 * phase);
    const double body = 0.20 * std::sin(kTwoPi * kFiringHz * t) +
                        0.12 * std::sin(kTwoPi * 2.0 * kFiringHz * t + 0.7) +
                        0.06 * std::sin(kTwoPi * 0.5 * kFiringHz * t);
    const double rattle = 0.5 * std::exp(-4.0 * phase) * static_cast<double>(grit[i]);
    hum[i] = static_cast<float>(strength * (knock + rattle) + body);
  }
  synth::LowPassLooped(hum, 1400.0);
  synth::RemoveOffset(hum);  // the knocks push one way more than the other
  synth::Normalise(hum, 0.6f);
  return hum;
}

std::vector<float> SoundSynth::BuildHorn() {
  // Two horns a minor third apart, each a pair of slightly detuned reeds, with a short
  // rise in pitch as the air comes up to pressure.
  constexpr double kLength = 0.6;
  constexpr std::array<double, 2> kPitches{311.1, 370.0};
  constexpr std::array<float, 7> kPartials{1.0f, 0.55f, 0.35f, 0.22f, 0.14f, 0.08f, 0.05f};
  const Envelope envelope{.attack = 0.025, .decay = 0.08, .sustain = 0.85f, .release = 0.12};
  const double hold = kLength - envelope.release;
  std::vector<float> horn = Silence(kLength);
  for (std::size_t pitch = 0; pitch < kPitches.size(); ++pitch) {
    for (const double detune : {-1.3, 1.6}) {
      double phase = 0.0;
      for (std::size_t i = 0; i < horn.size(); ++i) {
        const double t = Seconds(i);
        const double rise = 1.0 - 0.04 * std::exp(-t / 0.03);
        phase += (kPitches[pitch] + detune) * rise / kRate;
        double sum = 0.0;
        for (std::size_t k = 0; k < kPartials.size(); ++k) {
          sum += static_cast<double>(kPartials[k]) *
                 std::sin(kTwoPi * static_cast<double>(k + 1) * phase);
        }
        horn[i] += static_cast<float>(sum) * envelope.At(t, hold);
      }
    }
  }
  // The horn ends in silence, so filtering it as a ring leaves its start silent too.
  synth::LowPassLooped(horn, 2500.0);
  synth::Normalise(horn, 0.8f);
  return horn;
}

std::vector<float> SoundSynth::BuildClick() {
  // A short, bright tick: two partials that ring down in a few milliseconds.
  constexpr double kLength = 0.03;
  std::vector<float> click = Silence(kLength);
  const Envelope envelope{.attack = 0.0006, .decay = 0.0, .sustain = 1.0f, .release = 0.004};
  for (std::size_t i = 0; i < click.size(); ++i) {
    const double t = Seconds(i);
    const double ring = std::exp(-t / 0.005);
    const double tone = std::sin(kTwoPi * 1800.0 * t) + 0.4 * std::sin(kTwoPi * 3150.0 * t);
    click[i] = static_cast<float>(ring * tone) * envelope.At(t, kLength - envelope.release);
  }
  synth::Normalise(click, 0.5f);
  return click;
}

std::vector<float> SoundSynth::BuildCountdownBeep() {
  std::vector<float> beep = Silence(1.0);
  const Tone tone{.levels = {1.0f, 0.0f, 0.15f}};
  const Envelope envelope{.attack = 0.005, .decay = 0.05, .sustain = 0.8f, .release = 0.04};
  synth::AddNote(beep, 0.0, 0.14, 1000.0, tone, envelope, 1.0f, false);
  synth::Normalise(beep, 0.6f);
  return beep;
}

std::vector<float> SoundSynth::BuildMenuMusic() {
  // Four bars at 120 beats a minute over C, A minor, F and G; notes that ring past the end
  // go on from the start, so the loop has no seam.
  constexpr double kBeat = 0.5;
  constexpr int kBeats = 16;
  struct Note {
    double beat;
    double beats;
    int midi;
  };
  constexpr std::array<Note, 20> kMelody{{
      {0.0, 1.0, 76},  {1.0, 1.0, 79},  {2.0, 0.5, 81},  {2.5, 0.5, 79},  {3.0, 1.0, 76},
      {4.0, 1.0, 72},  {5.0, 1.0, 76},  {6.0, 0.5, 74},  {6.5, 0.5, 72},  {7.0, 1.0, 69},
      {8.0, 1.0, 69},  {9.0, 1.0, 72},  {10.0, 1.0, 77}, {11.0, 0.5, 76}, {11.5, 0.5, 74},
      {12.0, 1.0, 74}, {13.0, 1.0, 71}, {14.0, 1.0, 67}, {15.0, 0.5, 71}, {15.5, 0.5, 74},
  }};
  constexpr std::array<int, 4> kRoots{48, 45, 41, 43};  // C3, A2, F2, G2
  constexpr std::array<std::array<int, 3>, 4> kChords{
      {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
  // Bass steps through each bar: root, octave, fifth, octave.
  constexpr std::array<int, 4> kBassSteps{0, 12, 7, 12};

  const Tone lead{.levels = {1.0f, 0.3f, 0.1f}};
  const Envelope leadShape{.attack = 0.012, .decay = 0.18, .sustain = 0.55f, .release = 0.12};
  const Tone bass{.levels = {1.0f, 0.25f, 0.05f}};
  const Envelope bassShape{.attack = 0.01, .decay = 0.25, .sustain = 0.5f, .release = 0.08};
  const Tone pad{.levels = {1.0f, 0.15f}, .detuneHz = 0.7};
  const Envelope padShape{.attack = 0.35, .decay = 0.5, .sustain = 0.8f, .release = 0.45};

  std::vector<float> music = Silence(kBeat * kBeats);
  std::vector<float> melody = Silence(kBeat * kBeats);
  for (const Note& note : kMelody) {
    synth::AddNote(melody, note.beat * kBeat, note.beats * kBeat * 0.85,
                   synth::MidiFrequency(note.midi), lead, leadShape, 0.3f, true);
  }
  // A soft dotted-eighth echo on the melody only, so the bass stays tight.
  synth::EchoLooped(melody, 0.75 * kBeat, 0.3f, 0.25f);
  for (std::size_t bar = 0; bar < kRoots.size(); ++bar) {
    const double barStart = static_cast<double>(bar) * 4.0 * kBeat;
    for (std::size_t step = 0; step < kBassSteps.size(); ++step) {
      synth::AddNote(music, barStart + static_cast<double>(step) * kBeat, 0.8 * kBeat,
                     synth::MidiFrequency(kRoots[bar] + kBassSteps[step]), bass, bassShape, 0.35f,
                     true);
    }
    for (const int midi : kChords[bar]) {
      synth::AddNote(music, barStart, 3.6 * kBeat, synth::MidiFrequency(midi), pad, padShape, 0.06f,
                     true);
    }
  }
  for (std::size_t i = 0; i < music.size(); ++i) music[i] += melody[i];
  synth::Normalise(music, 0.7f);
  return music;
}

}  // namespace engine

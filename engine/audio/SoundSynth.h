#pragma once
// The game's sounds, made in code so that the game ships no audio files. Each is built on
// first use and then shared by every source that plays it.
//
//   EngineHum      a diesel rumble that loops without a seam; the bus sets its pitch from
//                  the speed (1 is idle).
//   Horn           the coach's two-tone air horn, a one-shot with a soft start and end.
//   Click          the interface's button click.
//   CountdownBeep  one short beep in a second of clip: looped, it beeps once a second.
//   MenuMusic      four bars of melody, bass and pads that loop without a seam.

#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundSynth {
 public:
  static AudioClipRef EngineHum();
  static AudioClipRef Horn();
  static AudioClipRef Click();
  static AudioClipRef CountdownBeep();
  static AudioClipRef MenuMusic();

  // The samples themselves, built afresh (the clips above hold these).
  static std::vector<float> BuildEngineHum();
  static std::vector<float> BuildHorn();
  static std::vector<float> BuildClick();
  static std::vector<float> BuildCountdownBeep();
  static std::vector<float> BuildMenuMusic();
};

}  // namespace engine

#pragma once
// The listener: process-wide settings every sound goes through. The sound setting of the
// menu is the volume (1 on, 0 off); freezing the game pauses all sound, and unpausing lets
// every held source go on from where it stood. Sources that ignore the listener's pause
// (interface clicks on a pause panel) keep playing.
//
// Both values are atomics: the game thread writes them, the audio thread reads them at the
// start of each mixed buffer.

namespace engine {

class AudioListener {
 public:
  static float Volume();
  // Clamped to 0..1.
  static void Volume(float volume);
  static bool Pause();
  static void Pause(bool paused);
};

}  // namespace engine

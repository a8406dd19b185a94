#pragma once
// The screen the game draws on: its size in pixels and its density. The window sets them
// when it opens and on every resize; headless runs keep the defaults or set their own.

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  // The density desktops report when they report none.
  static constexpr float kDefaultDpi = 96.0f;

  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  static float Dpi();
  static void Dpi(float dotsPerInch);
  // Reads the density of a display from SDL (when SDL video runs); keeps the current
  // value when SDL knows none.
  static void ReadDisplayDpi(int displayIndex);
  // Pixels per window point: SDL reports the mouse in points, which differ from pixels on
  // high-density desktops (the window sets this from its drawable size).
  static float PixelsPerPoint();
  static void PixelsPerPoint(float pixels);
  // Back to the defaults (tests).
  static void Reset();
};

}  // namespace engine

/*
 * Rasterizes a side view made of coloured boxes and discs into an RGBA image. DrawBusIcon walks
 * the pixels and averages sixteen points in each; Sample finds the colour at one point by testing
 * the shapes in table order, and Paint lays each hit over what is there already. Coordinates are
 * fractions of the image side, so one drawing serves any size, and no state is kept between calls.
 */
#include "app/icon/BusIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {
namespace {

using Colour = std::array<float, 4>;

// The drawing, in a unit square (x right, y down), back to front.
struct RoundedBox {
  float left, top, right, bottom, radius;
  Colour colour;
};
struct Disc {
  float x, y, radius;
  Colour colour;
};

constexpr Colour kBody{0.98f, 0.72f, 0.10f, 1.0f};
constexpr Colour kStripe{0.85f, 0.25f, 0.12f, 1.0f};
constexpr Colour kGlass{0.16f, 0.32f, 0.52f, 1.0f};
constexpr Colour kTyre{0.10f, 0.10f, 0.11f, 1.0f};
constexpr Colour kHub{0.75f, 0.76f, 0.78f, 1.0f};
constexpr Colour kLamp{1.0f, 0.96f, 0.70f, 1.0f};
constexpr Colour kShadow{0.0f, 0.0f, 0.0f, 0.35f};

// Order is depth: Sample paints later rows over earlier ones, and kDiscs after this whole table,
// so the wheels cover the body's lower edge.
constexpr RoundedBox kBoxes[] = {
    {0.10f, 0.80f, 0.90f, 0.84f, 0.02f, kShadow},  // on the road
    {0.06f, 0.26f, 0.94f, 0.78f, 0.07f, kBody},    // body
    {0.06f, 0.60f, 0.94f, 0.65f, 0.00f, kStripe},  // livery stripe
    {0.10f, 0.32f, 0.24f, 0.50f, 0.02f, kGlass},   // windows, back to front
    {0.27f, 0.32f, 0.41f, 0.50f, 0.02f, kGlass},
    {0.44f, 0.32f, 0.58f, 0.50f, 0.02f, kGlass},
    {0.61f, 0.32f, 0.72f, 0.50f, 0.02f, kGlass},
    {0.75f, 0.32f, 0.84f, 0.72f, 0.02f, kGlass},  // the door
    {0.87f, 0.30f, 0.94f, 0.55f, 0.03f, kGlass},  // windscreen
    {0.90f, 0.66f, 0.94f, 0.71f, 0.01f, kLamp},   // headlamp
};
constexpr Disc kDiscs[] = {
    {0.24f, 0.78f, 0.095f, kTyre},
    {0.24f, 0.78f, 0.045f, kHub},
    {0.70f, 0.78f, 0.095f, kTyre},
    {0.70f, 0.78f, 0.045f, kHub},
};

bool Inside(const RoundedBox& box, float x, float y) {
  // Distance to the box shrunk by its radius, as rounded corners want.
  const float dx = std::max({box.left + box.radius - x, 0.0f, x - (box.right - box.radius)});
  const float dy = std::max({box.top + box.radius - y, 0.0f, y - (box.bottom - box.radius)});
  // For the body at (0.07, 0.27), dx = dy = 0.06; 0.0072 exceeds 0.07 squared, 0.0049, so the
  // corner is cut there. With radius 0, as for the stripe, dx and dy must both be 0, which gives a
  // plain rectangle.
  return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom &&
         dx * dx + dy * dy <= box.radius * box.radius;
}

bool Inside(const Disc& disc, float x, float y) {
  return (x - disc.x) * (x - disc.x) + (y - disc.y) * (y - disc.y) <= disc.radius * disc.radius;
}

// "Over" compositing, straight alpha.
void Paint(Colour& pixel, const Colour& colour) {
  const float alpha = colour[3] + pixel[3] * (1.0f - colour[3]);
  // With both layers fully transparent the division below would be by zero.
  if (alpha <= 0.0f) return;
  for (int c = 0; c < 3; ++c) {
    const auto k = static_cast<std::size_t>(c);
    pixel[k] = (colour[k] * colour[3] + pixel[k] * pixel[3] * (1.0f - colour[3])) / alpha;
  }
  // Stored last, as the loop above still needs the old alpha.
  pixel[3] = alpha;
}

Colour Sample(float x, float y) {
  Colour pixel{0.0f, 0.0f, 0.0f, 0.0f};
  for (const RoundedBox& box : kBoxes) {
    if (Inside(box, x, y)) Paint(pixel, box.colour);
  }
  for (const Disc& disc : kDiscs) {
    if (Inside(disc, x, y)) Paint(pixel, disc.colour);
  }
  return pixel;
}

std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

IconImage DrawBusIcon(int size) {
  // Four by four samples a pixel smooth the edges.
  constexpr int kSamples = 4;
  IconImage image;
  // Smaller requests are raised to 16, so callers must take the side from image.size.
  image.size = std::max(size, 16);
  image.rgba.resize(static_cast<std::size_t>(image.size * image.size) * 4);
  const float step = 1.0f / static_cast<float>(image.size * kSamples);
  for (int row = 0; row < image.size; ++row) {
    for (int column = 0; column < image.size; ++column) {
      Colour sum{0.0f, 0.0f, 0.0f, 0.0f};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Half a step moves each sample to the centre of its cell: at size 16 the step is 1/64
          // and the first sample lies at 1/128.
          const Colour sample = Sample(static_cast<float>(column * kSamples + sx) * step + step / 2,
                                       static_cast<float>(row * kSamples + sy) * step + step / 2);
          // Colours weighed by their coverage, so that edges do not darken.
          for (std::size_t c = 0; c < 3; ++c) sum[c] += sample[c] * sample[3];
          sum[3] += sample[3];
        }
      }
      const std::size_t at = static_cast<std::size_t>(row * image.size + column) * 4;
      // If 4 of 16 samples hit the body, sum[3] is 4: dividing by it gives back the full body
      // colour, and alpha becomes 4/16, stored as 64. A pixel with no hit gets zeros.
      for (std::size_t c = 0; c < 3; ++c)
        image.rgba[at + c] = Byte(sum[3] > 0.0f ? sum[c] / sum[3] : 0.0f);
      image.rgba[at + 3] = Byte(sum[3] / (kSamples * kSamples));
    }
  }
  return image;
}

}  // namespace app

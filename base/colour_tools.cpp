#include "base/colour_tools.h"

namespace {

int clamp_channel(long value) { return value < 0 ? 0 : value > 255 ? 255 : static_cast<int>(value); }

// The percentage is clamped so that c * percent cannot overflow.
long scaled(int channel, int percent) {
  const long p = percent < -10000 ? -10000 : percent > 10000 ? 10000 : percent;
  return channel * p / 100;
}

}  // namespace

uint32_t darken_colour(uint32_t colour, int percent) {
  auto channel = [&](int c) { return clamp_channel(c - scaled(c, percent)); };
  return colour_rgb(channel(colour_red(colour)), channel(colour_green(colour)), channel(colour_blue(colour)));
}

uint32_t lighten_colour(uint32_t colour, int percent) {
  auto channel = [&](int c) { return clamp_channel(c + scaled(c, percent)); };
  return colour_rgb(channel(colour_red(colour)), channel(colour_green(colour)), channel(colour_blue(colour)));
}

void gradient_steps(int count, uint32_t a, uint32_t b, double* red, double* green, double* blue) {
  const double n = count > 0 ? count : 0;
  auto step = [&](int from, int to) { return n > 0 ? (to - from) / n : 0.0; };
  if (red) *red = step(colour_red(a), colour_red(b));
  if (green) *green = step(colour_green(a), colour_green(b));
  if (blue) *blue = step(colour_blue(a), colour_blue(b));
}

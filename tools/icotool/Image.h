#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace icotool {

// One pixel. Pictures read from XPM have only two alpha values: 0 (transparent) and 255.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

// A picture, rows top to bottom, each row left to right.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace icotool

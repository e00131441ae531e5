#include "LinkWidth.h"

namespace titlec {

namespace {

// Advances of DejaVu Sans Bold at 17 pixels for the bytes 0x20 to 0xFF, measured from the
// face's hinted metrics; 0 for bytes never stored (DEL and the code page's undefined bytes).
constexpr unsigned char Advance[224] = {
     6,  8,  9, 14, 12, 17, 15,  5,  8,  8,  9, 14,  6,  7,  6,  6,  // 0x20
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  7,  7, 14, 14, 14, 10,  // 0x30
    17, 13, 13, 12, 14, 12, 12, 14, 14,  6,  6, 13, 11, 17, 14, 14,  // 0x40
    12, 14, 13, 12, 12, 14, 13, 19, 13, 12, 12,  8,  6,  8, 14,  9,  // 0x50
     9, 11, 12, 10, 12, 12,  7, 12, 12,  6,  6, 11,  6, 18, 12, 12,  // 0x60
    12, 12,  8, 10,  8, 12, 11, 16, 11, 11, 10, 12,  6, 12, 14,  0,  // 0x70
    12,  0,  6,  7, 11, 17,  9,  9,  9, 24, 12,  7, 20,  0, 12,  0,  // 0x80
     0,  6,  6, 11, 11, 11,  9, 17,  9, 17, 10,  7, 19,  0, 10, 12,  // 0x90
     6,  8, 12, 12, 11, 12,  6,  9,  9, 17, 10, 11, 14,  7, 17,  9,  // 0xA0
     9, 14,  7,  7,  9, 13, 11,  6,  9,  7, 10, 11, 18, 18, 18, 10,  // 0xB0
    13, 13, 13, 13, 13, 13, 18, 12, 12, 12, 12, 12,  6,  6,  6,  6,  // 0xC0
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 12, 13, 12,  // 0xD0
    11, 11, 11, 11, 11, 11, 18, 10, 12, 12, 12, 12,  6,  6,  6,  6,  // 0xE0
    12, 12, 12, 12, 12, 12, 12, 14, 12, 12, 12, 12, 12, 11, 12, 11,  // 0xF0
};

constexpr int LeftColumn = 24;
constexpr int RightColumn = 520;
// The window's frame and the panel's bevel at the right edge.
constexpr int RightMargin = 10;

} // namespace

long long LinkWidth::Estimate(std::string_view windows1252)
{
    long long width = 0;
    for (char c : windows1252) {
        const auto b = static_cast<unsigned char>(c);
        width += b >= 0x20 ? Advance[b - 0x20] : 0;
    }
    return width;
}

void LinkWidth::Check(const std::string& title, int article, const std::string& file,
                      Diagnostics& diagnostics)
{
    const long long width = Estimate(title);
    const std::string estimate = "the title is about " + std::to_string(width) +
                                 " pixels wide in the links' bold 17-pixel font (a generous "
                                 "estimate)";
    if (width > MaxDrawable) {
        diagnostics.Error(file, 1, 1,
                          estimate + "; the reader cannot draw text wider than " +
                              std::to_string(MaxDrawable) + " pixels, so the link would show "
                              "empty; shorten the title");
        return;
    }
    const bool left = article <= 5;
    const int room = left ? RightColumn - LeftColumn : ScreenWidth - RightColumn - RightMargin;
    if (width <= room)
        return;
    const std::string where =
        left ? "; it has room for about " + std::to_string(room) + " before the link of article " +
                   std::to_string(article + 5) + " begins, so the two overlap"
             : "; it has room for about " + std::to_string(room) + " up to the right edge of a " +
                   "screen " + std::to_string(ScreenWidth) + " pixels wide, so its end is cut off";
    diagnostics.Warning(file, 1, 1, estimate + where);
}

} // namespace titlec

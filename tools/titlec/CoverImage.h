#pragma once
// The program's icon (resources/reader.xpm, compiled into titlec) as a PNG for the editions'
// covers and pages, enlarged by whole pixels so it stays sharp.
#include <string>

namespace titlec {

class CoverImage {
public:
    static constexpr int CoverScale = 8; // 32 pixels to 256

    // The icon enlarged scale times in each direction.
    static std::string Png(int scale);
};

} // namespace titlec

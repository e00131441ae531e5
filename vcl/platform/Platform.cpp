/*
 * Keeps the one platform pointer, which Current insists on by throwing and Installed returns even
 * when null, and asks that platform for system colours while fixed ones are converted without it.
 */
#include "Platform.h"

#include "../Exception.h"

namespace vcl::platform {

static Platform* installed = nullptr;

void (*PaintProbe)() = nullptr;
bool PaintWhole = false;

Platform& Current()
{
    if (!installed)
        throw Exception("no platform installed");
    return *installed;
}

Platform* Installed() { return installed; }

void Install(Platform* platform) { installed = platform; }

TRGB ColorToRGB(Platform& platform, TColor color)
{
    return IsSystemColor(color) ? platform.SystemColor(color) : FixedColorToRGB(color);
}

} // namespace vcl::platform

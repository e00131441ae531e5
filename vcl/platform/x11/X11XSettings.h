#pragma once
// The desktop's XSETTINGS (the _XSETTINGS_SETTINGS property of the settings manager's window,
// which GNOME, Xfce and KDE run on X11): its integer settings, read from the property's bytes.
#include <map>
#include <string>
#include <string_view>

namespace vcl::platform::x11 {

// Name to value of every integer setting; nothing for bytes that are not a settings property
// (a short or cut one gives the settings before the cut).
std::map<std::string, int> XSettingsIntegers(std::string_view property);

} // namespace vcl::platform::x11

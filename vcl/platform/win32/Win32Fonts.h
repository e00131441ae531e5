#pragma once
#include "../PlatformTypes.h"
#include "Win32Api.h"

#include <string_view>
#include <vector>

namespace vcl::platform::win32 {

// The fonts the program has asked for, made once each (a description's colour does not make a
// new font), and their measurements.
class Win32Fonts {
public:
    Win32Fonts();
    // Deletes every font it made.
    ~Win32Fonts();
    Win32Fonts(const Win32Fonts&) = delete;
    Win32Fonts& operator=(const Win32Fonts&) = delete;

    HFONT Get(const FontSpec& description);
    // The width of one line of text and the font's full height (tmHeight).
    TSize Measure(const FontSpec& description, std::string_view text);

private:
    struct Entry {
        FontSpec description; // colour ignored
        HFONT font;           // owned
        int height;           // tmHeight, or -1 until measured
    };
    Entry& Find(const FontSpec& wanted);
    std::vector<Entry> entries_;
    HDC measure_ = nullptr; // owned: a memory DC for measuring
};

} // namespace vcl::platform::win32

#pragma once
// What the Wine test tools print: UTF-16 as UTF-8, CR left out and LF shown as \n, so that one
// text stays on one line.
#include <windows.h>

#include <string>

inline std::string Utf8(const wchar_t* text, size_t length)
{
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        wchar_t c = text[i];
        if (c == L'\r')
            continue;
        if (c == L'\n') {
            out += "\\n";
            continue;
        }
        char bytes[8];
        int n = WideCharToMultiByte(CP_UTF8, 0, &c, 1, bytes, sizeof bytes, nullptr, nullptr);
        out.append(bytes, n > 0 ? n : 0);
    }
    return out;
}

inline std::string Utf8(const std::wstring& text) { return Utf8(text.data(), text.size()); }

// wintext: what a window of another program under the same wineserver holds, for the Wine
// end-to-end tests (the X server shows pixels, not texts).
//
//   wintext.exe TITLE   one line per top-level window titled TITLE: "window LEFT TOP RIGHT BOTTOM
//                       STATE" (STATE: hidden, minimised, maximised or normal),
//                       then per control in it, "CLASS LEFT TOP RIGHT BOTTOM VISIBLE TEXT" with
//                       screen coordinates, VISIBLE 1 or 0, and line breaks in TEXT shown as \n
//
// Output is UTF-8; exit status 1 when no window has that title.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring title;
int found = 0;

std::string Utf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) {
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

std::wstring TextOf(HWND window)
{
    // WM_GETTEXT rather than GetWindowText: the latter does not read another process's controls.
    LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT got = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    RECT r;
    GetWindowRect(control, &r);
    std::printf("%s %ld %ld %ld %ld %d %s\n", Utf8(name).c_str(), r.left, r.top, r.right, r.bottom,
                IsWindowVisible(control) ? 1 : 0, Utf8(TextOf(control)).c_str());
    return TRUE;
}

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM)
{
    if (TextOf(window) != title)
        return TRUE;
    ++found;
    RECT r;
    GetWindowRect(window, &r);
    const char* state = !IsWindowVisible(window) ? "hidden"
                        : IsIconic(window)       ? "minimised"
                        : IsZoomed(window)       ? "maximised"
                                                 : "normal";
    std::printf("window %ld %ld %ld %ld %s\n", r.left, r.top, r.right, r.bottom, state);
    EnumChildWindows(window, PrintControl, 0);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: wintext.exe TITLE\n", stderr);
        return 2;
    }
    title = argv[1];
    EnumWindows(VisitTopLevel, 0);
    std::fflush(stdout);
    return found > 0 ? 0 : 1;
}

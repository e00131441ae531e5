// wintext: what a window of another program under the same wineserver holds, for the Wine
// end-to-end tests (the X server shows pixels, not texts).
//
//   wintext.exe [--desktop NAME] TITLE
//         one line per top-level window titled TITLE: "window LEFT TOP RIGHT BOTTOM STATE"
//         (STATE: hidden, minimised, maximised or normal), then per control in it, "CLASS LEFT TOP
//         RIGHT BOTTOM VISIBLE TEXT" with screen coordinates, VISIBLE 1 or 0, and line breaks in
//         TEXT shown as \n; then "focus CLASS" for the control that has the keyboard focus of
//         that window's thread, if it is one of them
//   wintext.exe [--desktop NAME] --taskbar
//         one line per top-level window that Windows' taskbar shows a button for (visible; no
//         owner, or WS_EX_APPWINDOW; not WS_EX_TOOLWINDOW): "entry STATE CAPTION"; and the
//         buttons Wine's taskbar shows: "button LEFT TOP RIGHT BOTTOM CAPTION"
//   wintext.exe run FILE COMMAND-LINE...
//         runs the command line, waits for it and writes its exit status to FILE (a program
//         started in a virtual desktop by explorer.exe has no parent that could read it)
//
// --desktop NAME looks at the windows of that desktop (wine explorer /desktop=NAME,...) instead
// of the default one. Output is UTF-8; exit status 1 when no window has that title.
#include "Utf8.h"

#include <cstdio>
#include <string>

namespace {

std::wstring title;
int found = 0;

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

const char* StateOf(HWND window)
{
    return !IsWindowVisible(window) ? "hidden"
           : IsIconic(window)       ? "minimised"
           : IsZoomed(window)       ? "maximised"
                                    : "normal";
}

BOOL CALLBACK PrintTaskbarButton(HWND control, LPARAM)
{
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    RECT r;
    GetWindowRect(control, &r);
    if (IsWindowVisible(control) && lstrcmpiW(name, L"Button") == 0)
        std::printf("button %ld %ld %ld %ld %s\n", r.left, r.top, r.right, r.bottom, Utf8(TextOf(control)).c_str());
    return TRUE;
}

BOOL CALLBACK VisitTaskbarEntry(HWND window, LPARAM)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpW(name, L"Shell_TrayWnd") == 0) { // the taskbar itself, with a button per entry
        EnumChildWindows(window, PrintTaskbarButton, 0);
        return TRUE;
    }
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    const bool owned = GetWindow(window, GW_OWNER) != nullptr;
    if (IsWindowVisible(window) && (!owned || (exStyle & WS_EX_APPWINDOW)) && !(exStyle & WS_EX_TOOLWINDOW)) {
        ++found;
        std::printf("entry %s %s\n", StateOf(window), Utf8(TextOf(window)).c_str());
    }
    return TRUE;
}

int Run(const std::wstring& file, int argc, wchar_t** argv)
{
    std::wstring command;
    for (int i = 0; i < argc; ++i) {
        if (i)
            command += L' ';
        command += L'"';
        command += argv[i];
        command += L'"';
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    DWORD status = 255;
    if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    FILE* out = _wfopen(file.c_str(), L"w");
    if (!out)
        return 2;
    std::fprintf(out, "%lu\n", status);
    std::fclose(out);
    return 0;
}

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM)
{
    if (TextOf(window) != title)
        return TRUE;
    ++found;
    RECT r;
    GetWindowRect(window, &r);
    std::printf("window %ld %ld %ld %ld %s\n", r.left, r.top, r.right, r.bottom, StateOf(window));
    EnumChildWindows(window, PrintControl, 0);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus &&
        IsChild(window, info.hwndFocus)) {
        wchar_t name[64] = {};
        GetClassNameW(info.hwndFocus, name, 64);
        std::printf("focus %s\n", Utf8(name).c_str());
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 4 && std::wstring(argv[1]) == L"run")
        return Run(argv[2], argc - 3, argv + 3);
    HDESK desktop = nullptr;
    int first = 1;
    if (argc >= 3 && std::wstring(argv[1]) == L"--desktop") {
        desktop = OpenDesktopW(argv[2], 0, FALSE, GENERIC_ALL);
        if (!desktop) {
            std::fputs("wintext: no such desktop\n", stderr);
            return 2;
        }
        first = 3;
    }
    if (argc != first + 1) {
        std::fputs("usage: wintext.exe [--desktop NAME] TITLE | [--desktop NAME] --taskbar |\n"
                   "       run FILE COMMAND-LINE...\n",
                   stderr);
        return 2;
    }
    const bool taskbar = std::wstring(argv[first]) == L"--taskbar";
    title = argv[first];
    WNDENUMPROC visit = taskbar ? VisitTaskbarEntry : VisitTopLevel;
    // On the thread's own desktop, so that visibility is judged against that desktop's window.
    if (desktop && !SetThreadDesktop(desktop)) {
        std::fputs("wintext: cannot use that desktop\n", stderr);
        return 2;
    }
    EnumWindows(visit, 0);
    std::fflush(stdout);
    return found > 0 || taskbar ? 0 : 1;
}

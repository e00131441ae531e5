#include "Win32Hint.h"

#include <commctrl.h>

namespace vcl::platform::win32 {

namespace {

TOOLINFOW Tool(HWND host, UINT_PTR id)
{
    TOOLINFOW ti{};
    // The size every comctl32 version takes, with or without version 6 of the common controls.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = host;
    ti.uId = id;
    ti.uFlags = TTF_SUBCLASS | (id == reinterpret_cast<UINT_PTR>(host) ? TTF_IDISHWND : 0);
    ti.hinst = GetModuleHandleW(nullptr);
    return ti;
}

} // namespace

Win32Hint::Win32Hint(HWND owner, int pauseMs, int hidePauseMs)
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    if (!tip_)
        return;
    SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(pauseMs, 0));
    SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(hidePauseMs, 0));
}

Win32Hint::~Win32Hint()
{
    if (tip_)
        DestroyWindow(tip_);
}

void Win32Hint::Add(HWND host, UINT_PTR id, const RECT* rect, const WString& text)
{
    if (!tip_)
        return;
    TOOLINFOW ti = Tool(host, id);
    if (rect)
        ti.rect = *rect;
    ti.lpszText = const_cast<wchar_t*>(W(text));
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Win32Hint::SetText(HWND host, UINT_PTR id, const WString& text)
{
    if (!tip_)
        return;
    TOOLINFOW ti = Tool(host, id);
    ti.lpszText = const_cast<wchar_t*>(W(text));
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Win32Hint::SetRect(HWND host, UINT_PTR id, const RECT& rect)
{
    if (!tip_)
        return;
    TOOLINFOW ti = Tool(host, id);
    ti.rect = rect;
    SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Win32Hint::Remove(HWND host, UINT_PTR id)
{
    if (!tip_)
        return;
    TOOLINFOW ti = Tool(host, id);
    SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

} // namespace vcl::platform::win32

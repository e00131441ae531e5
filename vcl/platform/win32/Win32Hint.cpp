/*
 * Keeps the tools in a list until the tooltip window exists, then passes each call straight to
 * that window. Before Make, adding, changing and removing only edit kept_; Make hands what is left
 * to the new control, and from then on the same calls become TTM_ messages. If the control could
 * not be made, made_ is true while tip_ stays null, and those calls do nothing. A tool is known by
 * its host and id together.
 */
#include "Win32Hint.h"

#include <commctrl.h>

#include <algorithm>

namespace vcl::platform::win32 {

namespace {

TOOLINFOW Tool(HWND host, UINT_PTR id)
{
    TOOLINFOW ti{};
    // The size every comctl32 version takes, with or without version 6 of the common controls.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = host;
    ti.uId = id;
    // An id equal to the host's own handle means the whole window. With any other id the tool
    // covers ti.rect, which is empty unless the caller fills it in.
    ti.uFlags = TTF_SUBCLASS | (id == reinterpret_cast<UINT_PTR>(host) ? TTF_IDISHWND : 0);
    ti.hinst = GetModuleHandleW(nullptr);
    return ti;
}

} // namespace

Win32Hint::Win32Hint(int pauseMs, int hidePauseMs) : pauseMs_(pauseMs), hidePauseMs_(hidePauseMs) {}

Win32Hint::~Win32Hint()
{
    if (tip_)
        DestroyWindow(tip_);
}

void Win32Hint::Make(HWND owner)
{
    if (made_)
        return;
    // Set before the steps that can fail, so a failure is not tried again and later calls stop
    // collecting tools.
    made_ = true;
    std::vector<Kept> kept = std::move(kept_);
    kept_.clear();
    // Loaded here rather than linked in: the common controls' DLLs cost the start-up time.
    // The program's manifest makes this version 6.
    using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    auto init = controls ? reinterpret_cast<InitFn>(reinterpret_cast<void (*)()>(
                               GetProcAddress(controls, "InitCommonControlsEx")))
                         : nullptr;
    if (!init)
        return;
    // The tooltip class is registered along with the tab control's.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
    init(&icc);
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    if (!tip_)
        return;
    SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(pauseMs_, 0));
    SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(hidePauseMs_, 0));
    // A host may have been destroyed since its tool was kept, so dead windows are passed over.
    for (const Kept& k : kept)
        if (IsWindow(k.host))
            Send(k.host, k.id, k.whole ? nullptr : &k.rect, k.text);
}

Win32Hint::Kept* Win32Hint::Find(HWND host, UINT_PTR id)
{
    for (Kept& k : kept_)
        if (k.host == host && k.id == id)
            return &k;
    return nullptr;
}

void Win32Hint::Send(HWND host, UINT_PTR id, const RECT* rect, const WString& text)
{
    TOOLINFOW ti = Tool(host, id);
    if (rect)
        ti.rect = *rect;
    ti.lpszText = const_cast<wchar_t*>(W(text));
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Win32Hint::Add(HWND host, UINT_PTR id, const RECT* rect, const WString& text)
{
    if (!made_) {
        // Adding the same host and id again replaces the entry, so Find has at most one to return.
        Remove(host, id);
        kept_.push_back(Kept{host, id, rect == nullptr, rect ? *rect : RECT{}, text});
        return;
    }
    if (tip_)
        Send(host, id, rect, text);
}

void Win32Hint::SetText(HWND host, UINT_PTR id, const WString& text)
{
    if (!made_) {
        if (Kept* k = Find(host, id))
            k->text = text;
        return;
    }
    if (!tip_)
        return;
    TOOLINFOW ti = Tool(host, id);
    ti.lpszText = const_cast<wchar_t*>(W(text));
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Win32Hint::SetRect(HWND host, UINT_PTR id, const RECT& rect)
{
    if (!made_) {
        // The whole flag is left as it is: a tool kept for a whole window is still sent without a
        // rectangle.
        if (Kept* k = Find(host, id))
            k->rect = rect;
        return;
    }
    if (!tip_)
        return;
    TOOLINFOW ti = Tool(host, id);
    ti.rect = rect;
    SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Win32Hint::Remove(HWND host, UINT_PTR id)
{
    if (!made_) {
        kept_.erase(std::remove_if(kept_.begin(), kept_.end(),
                                   [&](const Kept& k) { return k.host == host && k.id == id; }),
                    kept_.end());
        return;
    }
    if (!tip_)
        return;
    TOOLINFOW ti = Tool(host, id);
    SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

} // namespace vcl::platform::win32

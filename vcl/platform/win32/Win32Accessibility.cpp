/*
 * Answers accessibility requests sent to the layer's windows and turns the layer's announcements
 * into WinEvents. A WM_GETOBJECT goes from Message to ClientObject, which makes the peer's object
 * on first request, keeps it in the peer and returns it for oleacc to marshal. The loaded entry
 * points are shared by the whole process, and calls through them depend on a Load that has
 * returned true. Changed takes a separate path: it works out which window and child id name the
 * node, and needs USER32 alone.
 */
#include "Win32Accessibility.h"

#include "Win32Accessible.h"
#include "Win32Paint.h"
#include "Win32Peer.h"

#include <new>

namespace vcl::platform::win32 {

namespace {

// oleacc's and oleaut32's entries, once loaded: the program does not import them, so a run
// without an assistive technology never loads them.
struct Interface {
    int loaded = -1; // Load's outcome, once tried
    LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* createStdObject)(HWND, LONG, REFIID, void**) = nullptr;
    HRESULT(WINAPI* objectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
    BSTR(WINAPI* sysAllocString)(const OLECHAR*) = nullptr;
} api;

template <class F>
bool Entry(HMODULE module, const char* name, F& out)
{
    // A library that failed to load gives a null entry, so Load needs no separate check of each
    // module.
    out = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
    return out != nullptr;
}

} // namespace

bool Win32Accessibility::Load()
{
    if (api.loaded >= 0)
        return api.loaded == 1;
    // Recorded before the attempt, so each early return below leaves a failure behind and later
    // calls give up at once instead of loading again.
    api.loaded = 0;
    HMODULE com = LoadLibraryW(L"ole32.dll");
    HRESULT(WINAPI * initialize)(void*, DWORD) = nullptr;
    if (!Entry(com, "CoInitializeEx", initialize))
        return false;
    // The objects live on this, the GUI thread; clients' calls arrive through its message loop.
    HRESULT joined = initialize(nullptr, COINIT_APARTMENTTHREADED);
    // RPC_E_CHANGED_MODE means the thread already joined COM in another mode, which still lets
    // objects be used, so it does not stop the load.
    if (FAILED(joined) && joined != RPC_E_CHANGED_MODE)
        return false;
    HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    HMODULE automation = LoadLibraryW(L"oleaut32.dll");
    if (!Entry(oleacc, "LresultFromObject", api.lresultFromObject) ||
        !Entry(oleacc, "CreateStdAccessibleObject", api.createStdObject) ||
        !Entry(oleacc, "AccessibleObjectFromWindow", api.objectFromWindow) ||
        !Entry(automation, "SysAllocString", api.sysAllocString))
        return false;
    api.loaded = 1;
    return true;
}

AccessibilityBridge* Win32Accessibility::Listening()
{
    // The flag is read once and kept, with a failed call counting as off. A client that starts
    // later is noticed through its WM_GETOBJECT.
    if (!listening_ && screenReader_ < 0) {
        BOOL on = FALSE;
        screenReader_ = SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on ? 1 : 0;
    }
    return listening_ || screenReader_ == 1 ? this : nullptr;
}

bool Win32Accessibility::Message(Win32Peer& peer, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    if (msg == kActionMessage) {
        AccessibleNode& host = peer.Sink().PeerAccessible();
        // The child id comes from accDoDefaultAction: 0 is the host itself, 3 is AccChild(2). The
        // node is looked up now rather than carried in the message, so no node pointer can go
        // stale in the queue.
        AccessibleNode* node = wp == CHILDID_SELF ? &host : host.AccChild(static_cast<int>(wp) - 1);
        result = 0;
        if (node)
            node->AccDoAction(0); // may destroy peer
        return true;
    }
    if (msg != WM_GETOBJECT)
        return false;
    listening_ = true;
    // The cast keeps the low 32 bits, since OBJID_CLIENT is a negative LONG and lp may arrive in
    // 64 bits without its sign extended.
    if (static_cast<LONG>(lp) != OBJID_CLIENT || peer.Windowless() || peer.State().kind == PeerKind::StaticText)
        return false;
    IDispatch* object = ClientObject(peer);
    if (!object)
        return false;
    // Marshalling takes its own reference, so the one from ClientObject is released here. A
    // negative result is a failed HRESULT and leaves the answer to the window's class.
    result = api.lresultFromObject(__uuidof(IAccessible), wp, object);
    object->Release();
    return result >= 0;
}

IDispatch* Win32Accessibility::ClientObject(Win32Peer& peer)
{
    if (peer.State().kind == PeerKind::StaticText) // the system's own object
        return Load() && peer.Window() ? Client(peer.Window(), static_cast<DWORD>(OBJID_CLIENT)) : nullptr;
    Win32Accessible*& object = peer.AccessibleObject();
    if (!object) {
        if (!Load() || !peer.Window())
            return nullptr;
        IAccessible* inner = nullptr;
        if (peer.State().kind == PeerKind::Memo &&
            FAILED(api.createStdObject(peer.Window(), OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&inner))))
            return nullptr;
        object = new (std::nothrow) Win32Accessible(*this, peer, inner);
        if (!object) {
            if (inner)
                inner->Release();
            return nullptr;
        }
    }
    object->AddRef();
    return object;
}

void Win32Accessibility::PeerGone(Win32Accessible*& object)
{
    if (!object)
        return;
    // Clients may still hold references, so the object can outlive the peer and must lose its
    // pointer to it first.
    object->Disconnect();
    object->Release();
    object = nullptr;
}

IDispatch* Win32Accessibility::WindowObject(HWND hwnd)
{
    return Load() ? Client(hwnd, static_cast<DWORD>(OBJID_WINDOW)) : nullptr;
}

IDispatch* Win32Accessibility::Client(HWND hwnd, DWORD id)
{
    IDispatch* object = nullptr;
    if (FAILED(api.objectFromWindow(hwnd, id, __uuidof(IDispatch), reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

wchar_t* Win32Accessibility::String(const AnsiString& cp1252)
{
    if (cp1252.empty() || !Load())
        return nullptr;
    return api.sysAllocString(W(Wide(cp1252)));
}

void Win32Accessibility::Changed(AccessibleNode& node, AccessibleChange change)
{
    // The event names a windowed control's own window, or the control as a child id of its
    // parent's window: a windowless control, or a windowed one whose window is not made yet (a
    // page first shown). A windowless control's peer is drawn by the parent's window.
    auto* peer = static_cast<Win32Peer*>(node.AccPeer());
    HWND window = peer ? peer->HostWindow() : nullptr;
    if (!window)
        return; // nothing of it is on the screen yet
    const bool windowed = node.AccHasOwnPeer();
    const bool self = windowed && &peer->Sink().PeerAccessible() == &node;
    // Without a window of its own the control reached a parent's peer. A child id counts that
    // peer's direct children, so a deeper node cannot be named and is dropped.
    if (windowed && !self && &peer->Sink().PeerAccessible() != node.AccParent())
        return;
    const LONG child = self ? CHILDID_SELF : node.AccIndexInParent() + 1;
    const unsigned states = node.AccStates();
    DWORD event = 0;
    switch (change) {
    case AccessibleChange::Name: event = EVENT_OBJECT_NAMECHANGE; break;
    case AccessibleChange::Selected:
        event = states & asSelected ? EVENT_OBJECT_SELECTION : EVENT_OBJECT_SELECTIONREMOVE;
        break;
    case AccessibleChange::Showing:
        if (!windowed)
            event = states & asVisible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE;
        break;
    case AccessibleChange::Focused:
        if (!windowed)
            event = EVENT_OBJECT_FOCUS;
        break;
    case AccessibleChange::Bounds:
        if (!windowed)
            event = EVENT_OBJECT_LOCATIONCHANGE;
        break;
    }
    if (event)
        NotifyWinEvent(event, window, OBJID_CLIENT, child);
}

} // namespace vcl::platform::win32

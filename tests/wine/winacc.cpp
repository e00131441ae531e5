// winacc: another program's window as an Active Accessibility client (a screen reader) sees it,
// for the Wine end-to-end tests. It asks from its own process, so every answer has crossed the
// process boundary (WM_GETOBJECT, LresultFromObject, ObjectFromLresult and COM's marshalling).
//
//   winacc.exe TITLE tree
//         walks the client object (OBJID_CLIENT) of the top-level window titled TITLE through
//         accChildCount and accChild: one line per object, tab-separated:
//         DEPTH ROLE STATES "LEFT TOP WIDTH HEIGHT" ACTION SELECTION NAME DESCRIPTION
//         (STATES: words joined by "+", or "-"; SELECTION: the name of the container's selected
//         child, or "-"; a missing text is "-")
//   winacc.exe TITLE do NAME
//         the default action of the first object named NAME (in the walk's order, showing or
//         not); prints the call's HRESULT
//   winacc.exe TITLE focus
//         the focused object, followed down from the client object through accFocus: "ROLE NAME"
//   winacc.exe TITLE point X Y
//         the object at the screen point (AccessibleObjectFromPoint): "ROLE NAME"
//   winacc.exe TITLE events SECONDS
//         listens to the window's process for SECONDS: one line per WinEvent, "EVENT ROLE NAME"
//         (name, show, hide, selection, selectionremove, focus, location), after a line "ready"
//
// Output is UTF-8 (Utf8.h); exit status 1 when no window has that title or no object answers, 2 on bad
// use, 3 when the action's object is not found.
#include "Utf8.h"

#include <ole2.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring title;
HWND window = nullptr;

std::string Text(BSTR text)
{
    std::string out = text && *text ? Utf8(text, SysStringLen(text)) : "-";
    SysFreeString(text);
    return out;
}

BOOL CALLBACK FindTopLevel(HWND candidate, LPARAM)
{
    wchar_t text[512] = {};
    SendMessageTimeoutW(candidate, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    if (title == text && IsWindowVisible(candidate)) {
        window = candidate;
        return FALSE;
    }
    return TRUE;
}

VARIANT Id(LONG id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

const char* RoleName(LONG role)
{
    switch (role) {
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_WINDOW: return "window";
    case ROLE_SYSTEM_PANE: return "pane";
    case ROLE_SYSTEM_GROUPING: return "grouping";
    case ROLE_SYSTEM_LINK: return "link";
    case ROLE_SYSTEM_STATICTEXT: return "statictext";
    case ROLE_SYSTEM_PAGETABLIST: return "pagetablist";
    case ROLE_SYSTEM_PAGETAB: return "pagetab";
    case ROLE_SYSTEM_PROPERTYPAGE: return "propertypage";
    case ROLE_SYSTEM_TEXT: return "text";
    case ROLE_SYSTEM_GRAPHIC: return "graphic";
    case ROLE_SYSTEM_SEPARATOR: return "separator";
    default: return "other";
    }
}

std::string Role(IAccessible* object, LONG id)
{
    VARIANT role;
    VariantInit(&role);
    if (FAILED(object->get_accRole(Id(id), &role)) || role.vt != VT_I4) {
        VariantClear(&role);
        return "?";
    }
    return RoleName(role.lVal);
}

LONG States(IAccessible* object, LONG id)
{
    VARIANT state;
    VariantInit(&state);
    if (FAILED(object->get_accState(Id(id), &state)) || state.vt != VT_I4) {
        VariantClear(&state);
        return 0;
    }
    return state.lVal;
}

std::string StateWords(LONG s)
{
    static const struct {
        LONG bit;
        const char* word;
    } words[] = {{STATE_SYSTEM_INVISIBLE, "invisible"},   {STATE_SYSTEM_FOCUSABLE, "focusable"},
                 {STATE_SYSTEM_FOCUSED, "focused"},       {STATE_SYSTEM_SELECTABLE, "selectable"},
                 {STATE_SYSTEM_SELECTED, "selected"},     {STATE_SYSTEM_LINKED, "linked"},
                 {STATE_SYSTEM_READONLY, "readonly"},     {STATE_SYSTEM_UNAVAILABLE, "unavailable"}};
    std::string out;
    for (const auto& w : words)
        if (s & w.bit)
            out += (out.empty() ? "" : "+") + std::string(w.word);
    return out.empty() ? "-" : out;
}

std::string Name(IAccessible* object, LONG id)
{
    BSTR name = nullptr;
    if (FAILED(object->get_accName(Id(id), &name)))
        return "-";
    return Text(name);
}

// A child as (object, id): its own object with CHILDID_SELF, or the container with its id.
bool ChildOf(IAccessible* container, LONG id, IAccessible*& object, LONG& childId)
{
    IDispatch* dispatch = nullptr;
    HRESULT hr = container->get_accChild(Id(id), &dispatch);
    if (hr == S_OK && dispatch) {
        HRESULT q = dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object));
        dispatch->Release();
        childId = CHILDID_SELF;
        if (FAILED(q))
            std::fprintf(stderr, "winacc: child %ld is no IAccessible: 0x%08lx\n", id, static_cast<unsigned long>(q));
        return SUCCEEDED(q);
    }
    if (FAILED(hr)) {
        std::fprintf(stderr, "winacc: child %ld: 0x%08lx\n", id, static_cast<unsigned long>(hr));
        return false;
    }
    container->AddRef();
    object = container;
    childId = id;
    return true;
}

std::string Selection(IAccessible* object)
{
    VARIANT selected;
    VariantInit(&selected);
    if (object->get_accSelection(&selected) != S_OK)
        return "-";
    std::string out = "?";
    if (selected.vt == VT_I4) {
        out = Name(object, selected.lVal);
    } else if (selected.vt == VT_DISPATCH && selected.pdispVal) {
        IAccessible* child = nullptr;
        if (SUCCEEDED(selected.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child)))) {
            out = Name(child, CHILDID_SELF);
            child->Release();
        }
    }
    VariantClear(&selected);
    return out;
}

void PrintLine(IAccessible* object, LONG id, int depth)
{
    LONG l = 0, t = 0, w = 0, h = 0;
    if (object->accLocation(&l, &t, &w, &h, Id(id)) != S_OK)
        l = t = w = h = -1;
    BSTR action = nullptr, description = nullptr;
    if (FAILED(object->get_accDefaultAction(Id(id), &action)))
        action = nullptr;
    if (FAILED(object->get_accDescription(Id(id), &description)))
        description = nullptr;
    std::printf("%d\t%s\t%s\t%ld %ld %ld %ld\t%s\t%s\t%s\t%s\n", depth, Role(object, id).c_str(),
                StateWords(States(object, id)).c_str(), l, t, w, h, Text(action).c_str(),
                id == CHILDID_SELF ? Selection(object).c_str() : "-", Name(object, id).c_str(),
                Text(description).c_str());
}

// Visits object (id) and its children, depth first; visit returns true to stop.
template <class Visit>
bool Walk(IAccessible* object, LONG id, int depth, Visit& visit)
{
    if (visit(object, id, depth))
        return true;
    if (id != CHILDID_SELF || depth > 12)
        return false;
    LONG count = 0;
    if (FAILED(object->get_accChildCount(&count)))
        return false;
    for (LONG i = 1; i <= count; ++i) {
        IAccessible* child = nullptr;
        LONG childId = 0;
        if (!ChildOf(object, i, child, childId))
            continue;
        bool stop = Walk(child, childId, depth + 1, visit);
        child->Release();
        if (stop)
            return true;
    }
    return false;
}

const char* EventName(DWORD event)
{
    switch (event) {
    case EVENT_OBJECT_NAMECHANGE: return "name";
    case EVENT_OBJECT_SHOW: return "show";
    case EVENT_OBJECT_HIDE: return "hide";
    case EVENT_OBJECT_SELECTION: return "selection";
    case EVENT_OBJECT_SELECTIONREMOVE: return "selectionremove";
    case EVENT_OBJECT_FOCUS: return "focus";
    case EVENT_OBJECT_LOCATIONCHANGE: return "location";
    default: return nullptr;
    }
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    const char* name = EventName(event);
    if (!name || object != OBJID_CLIENT)
        return;
    IAccessible* accessible = nullptr;
    VARIANT id;
    VariantInit(&id);
    if (FAILED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                         &accessible, &id)) ||
        !accessible) {
        std::printf("%s ? ?\n", name);
    } else {
        LONG target = id.vt == VT_I4 ? id.lVal : CHILDID_SELF;
        std::printf("%s %s %s\n", name, Role(accessible, target).c_str(), Name(accessible, target).c_str());
        accessible->Release();
    }
    std::fflush(stdout);
}

int Events(int seconds)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent, process, 0,
                                         WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        std::fputs("winacc: no event hook\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    for (DWORD now = GetTickCount(); static_cast<LONG>(end - now) > 0; now = GetTickCount()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    UnhookWinEvent(hook);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fputs("usage: winacc.exe TITLE tree | do NAME | focus | point X Y | events SECONDS\n", stderr);
        return 2;
    }
    title = argv[1];
    const std::wstring command = argv[2];
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EnumWindows(FindTopLevel, 0);
    if (!window) {
        std::fputs("winacc: no window with that title\n", stderr);
        return 1;
    }
    if (command == L"events" && argc == 4)
        return Events(_wtoi(argv[3]));
    if (command == L"point" && argc == 5) {
        IAccessible* object = nullptr;
        VARIANT id;
        VariantInit(&id);
        POINT p{_wtoi(argv[3]), _wtoi(argv[4])};
        if (FAILED(AccessibleObjectFromPoint(p, &object, &id)) || !object)
            return 1;
        LONG target = id.vt == VT_I4 ? id.lVal : CHILDID_SELF;
        std::printf("%s %s\n", Role(object, target).c_str(), Name(object, target).c_str());
        object->Release();
        return 0;
    }
    IAccessible* root = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&root))) ||
        !root) {
        std::fputs("winacc: the window gives no object\n", stderr);
        return 1;
    }
    int status = 2;
    if (command == L"tree" && argc == 3) {
        auto print = [](IAccessible* object, LONG id, int depth) {
            PrintLine(object, id, depth);
            return false;
        };
        Walk(root, CHILDID_SELF, 0, print);
        status = 0;
    } else if (command == L"focus" && argc == 3) {
        IAccessible* object = root;
        object->AddRef();
        LONG id = CHILDID_SELF;
        for (int depth = 0; depth < 12; ++depth) {
            VARIANT focus;
            VariantInit(&focus);
            if (object->get_accFocus(&focus) != S_OK || focus.vt == VT_I4) {
                id = focus.vt == VT_I4 ? focus.lVal : CHILDID_SELF;
                break;
            }
            IAccessible* next = nullptr;
            HRESULT q = focus.vt == VT_DISPATCH && focus.pdispVal
                            ? focus.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&next))
                            : E_NOINTERFACE;
            VariantClear(&focus);
            if (FAILED(q))
                break;
            object->Release();
            object = next;
        }
        std::printf("%s %s\n", Role(object, id).c_str(), Name(object, id).c_str());
        object->Release();
        status = 0;
    } else if (command == L"do" && argc == 4) {
        const std::string wanted = Utf8(std::wstring(argv[3]));
        status = 3;
        auto act = [&](IAccessible* object, LONG id, int) {
            if (Name(object, id) != wanted)
                return false;
            HRESULT hr = object->accDoDefaultAction(Id(id));
            std::printf("0x%08lx\n", static_cast<unsigned long>(hr));
            status = SUCCEEDED(hr) ? 0 : 1;
            return true;
        };
        Walk(root, CHILDID_SELF, 0, act);
    }
    root->Release();
    std::fflush(stdout);
    return status;
}

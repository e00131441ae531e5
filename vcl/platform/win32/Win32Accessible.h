#pragma once
#include "../Platform.h"
#include "Win32Api.h"

#include <ole2.h>
#include <oleacc.h>

namespace vcl::platform::win32 {

class Win32Accessibility;
class Win32Peer;

// The client object of one windowed peer (OBJID_CLIENT), for Active Accessibility clients.
//
// Of a window that paints windowless controls, it is the peer's control as the layer describes
// it: the control is CHILDID_SELF, and child id n is the control's child n - 1 in the layer: a
// windowless one (a label, a shape) a simple element, a windowed one its own window's client
// object (or, before its window is made, a simple element that is not showing). Of a native
// control, it is the system's object (inner) with the layer's name.
//
// Owned by COM references: the peer holds one and Disconnect is called when the peer goes; a
// client may hold the object longer, and every call then fails with CO_E_OBJNOTCONNECTED.
class Win32Accessible final : public IAccessible {
public:
    // inner: the system's object, whose reference is taken over; null for the layer's own.
    Win32Accessible(Win32Accessibility& bridge, Win32Peer& peer, IAccessible* inner);
    void Disconnect();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // No type information: clients call through the table, as every one does for IAccessible.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* id) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* id) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT id) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* id) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT id, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT id, BSTR value) override;

private:
    ~Win32Accessible();
    // The node of a child id (CHILDID_SELF: the control), or null.
    AccessibleNode* Node(const VARIANT& id) const;
    // Child index as a client wants it: a child id, or the object of a windowed child.
    void Put(int index, VARIANT* out);
    // A text or a number of the node of id, as the getters answer.
    HRESULT Text(const VARIANT& id, BSTR* out, AnsiString (*get)(const AccessibleNode&));
    HRESULT Number(const VARIANT& id, VARIANT* out, LONG (*get)(const AccessibleNode&));
    // The first child that passes test, as Put gives it; S_FALSE if none does.
    template <class Test>
    HRESULT FirstChild(VARIANT* out, Test test);
    bool ScreenBounds(const AccessibleNode& node, RECT& out) const;

    ULONG references_ = 1;
    Win32Accessibility& bridge_;
    Win32Peer* peer_;           // not owned; null once disconnected
    IAccessible* inner_;        // owned reference; null for the layer's own object
};

} // namespace vcl::platform::win32

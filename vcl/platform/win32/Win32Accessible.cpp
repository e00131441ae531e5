/*
 * Presents one peer's control and its direct children to accessibility clients as an IAccessible
 * object. A call names its target by child id, which Node resolves to a node of the layer; Text
 * and Number turn that node into an answer, while Put decides whether a child goes out as an
 * object of its own or as a plain id. When the object wraps a native control's own one, most calls
 * are passed on to that. Disconnect cuts the tie to the peer, after which the accessibility
 * methods report CO_E_OBJNOTCONNECTED until the last reference goes.
 */
#include "Win32Accessible.h"

#include "Win32Accessibility.h"
#include "Win32Peer.h"

namespace vcl::platform::win32 {

namespace {

LONG RoleOf(AccessibleRole role)
{
    switch (role) {
    // The object stands for the window's client area; the frame around it is the system's object,
    // which get_accParent returns.
    case AccessibleRole::Window: return ROLE_SYSTEM_CLIENT;
    case AccessibleRole::Panel: return ROLE_SYSTEM_PANE;
    case AccessibleRole::Link: return ROLE_SYSTEM_LINK;
    case AccessibleRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::PageTabList: return ROLE_SYSTEM_PAGETABLIST;
    case AccessibleRole::Page: return ROLE_SYSTEM_PROPERTYPAGE;
    case AccessibleRole::TextArea: return ROLE_SYSTEM_TEXT;
    case AccessibleRole::Graphic: return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::Separator: return ROLE_SYSTEM_SEPARATOR;
    }
    return ROLE_SYSTEM_CLIENT;
}

// Two flags are inverted on the way: a missing asShowing becomes INVISIBLE, and a text area
// without asEditable becomes READONLY. A showing link with asFocusable and asFocused gives
// FOCUSABLE, FOCUSED and LINKED.
LONG StateOf(const AccessibleNode& node)
{
    unsigned s = node.AccStates();
    LONG out = 0;
    if (!(s & asShowing))
        out |= STATE_SYSTEM_INVISIBLE;
    if (s & asFocusable)
        out |= STATE_SYSTEM_FOCUSABLE;
    if (s & asFocused)
        out |= STATE_SYSTEM_FOCUSED;
    if (s & asSelectable)
        out |= STATE_SYSTEM_SELECTABLE;
    if (s & asSelected)
        out |= STATE_SYSTEM_SELECTED;
    if (node.AccRole() == AccessibleRole::Link)
        out |= STATE_SYSTEM_LINKED;
    if (node.AccRole() == AccessibleRole::TextArea && !(s & asEditable))
        out |= STATE_SYSTEM_READONLY;
    return out;
}

void PutId(VARIANT* out, LONG id)
{
    out->vt = VT_I4;
    out->lVal = id;
}

// The peer with a window of its own behind a windowed node, or null (also before the node's
// window is made, when AccPeer is a parent's).
Win32Peer* WindowOf(const AccessibleNode* node)
{
    if (!node || !node->AccHasOwnPeer())
        return nullptr;
    auto* peer = static_cast<Win32Peer*>(node->AccPeer());
    return peer && peer->Window() && &peer->Sink().PeerAccessible() == node ? peer : nullptr;
}

// Right and bottom lie outside, as usual for a RECT: with left 10 and right 20, x from 10 to 19 is
// inside, so neighbours that touch do not both claim a point.
bool Contains(const RECT& r, LONG x, LONG y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

} // namespace

// The reference to inner passes to this object, and Disconnect gives it back.
Win32Accessible::Win32Accessible(Win32Accessibility& bridge, Win32Peer& peer, IAccessible* inner)
    : bridge_(bridge), peer_(&peer), inner_(inner)
{
}

Win32Accessible::~Win32Accessible() = default;

// Can run twice, first when the peer goes and again at the last Release; clearing both pointers
// makes the second run do nothing.
void Win32Accessible::Disconnect()
{
    peer_ = nullptr;
    if (inner_)
        inner_->Release();
    inner_ = nullptr;
}

// The three interfaces form one chain of single inheritance, so the same pointer serves for each
// of them.
HRESULT Win32Accessible::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG Win32Accessible::AddRef() { return ++references_; }

ULONG Win32Accessible::Release()
{
    // Kept in a local because the member is gone once the object deletes itself.
    ULONG left = --references_;
    if (left == 0) {
        Disconnect();
        delete this;
    }
    return left;
}

// No type information and no dispatch by name: clients have to call the IAccessible methods
// directly.
HRESULT Win32Accessible::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT Win32Accessible::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT Win32Accessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT Win32Accessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// Child ids count from 1, so id 3 is AccChild(2) and 0 is the control itself. Null stands for a
// disconnected object, a negative id or a variant that is not VT_I4, whose lVal would mean
// nothing.
AccessibleNode* Win32Accessible::Node(const VARIANT& id) const
{
    if (!peer_ || id.vt != VT_I4)
        return nullptr;
    AccessibleNode& self = peer_->Sink().PeerAccessible();
    if (id.lVal == CHILDID_SELF)
        return &self;
    return id.lVal > 0 ? self.AccChild(id.lVal - 1) : nullptr;
}

// Needs a live peer and an index within the child count. A child with its own window goes out as
// an object whose reference the client must release; if that object cannot be made, the child
// falls back to its id, so index 2 is then reported as 3.
void Win32Accessible::Put(int index, VARIANT* out)
{
    AccessibleNode* child = peer_->Sink().PeerAccessible().AccChild(index);
    if (Win32Peer* window = WindowOf(child)) {
        if (IDispatch* object = bridge_.ClientObject(*window)) {
            out->vt = VT_DISPATCH;
            out->pdispVal = object;
            return;
        }
    }
    PutId(out, index + 1);
}

// A null string with S_FALSE tells the client there is no text; an id that names no node is
// E_INVALIDARG instead. The string is a BSTR that the client frees.
HRESULT Win32Accessible::Text(const VARIANT& id, BSTR* out, AnsiString (*get)(const AccessibleNode&))
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    AccessibleNode* node = Node(id);
    if (!node)
        return E_INVALIDARG;
    // No exception may unwind into the client's call.
    try {
        *out = bridge_.String(get(*node));
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return *out ? S_OK : S_FALSE;
}

HRESULT Win32Accessible::Number(const VARIANT& id, VARIANT* out, LONG (*get)(const AccessibleNode&))
{
    if (!out)
        return E_POINTER;
    // Emptied before the id is checked, so a failed call still leaves the client a variant it can
    // clear.
    out->vt = VT_EMPTY;
    AccessibleNode* node = Node(id);
    if (!node)
        return E_INVALIDARG;
    PutId(out, get(*node));
    return S_OK;
}

// Reports the child with the lowest index that passes the test. The callers empty the variant
// beforehand, so S_FALSE goes out with VT_EMPTY.
template <class Test>
HRESULT Win32Accessible::FirstChild(VARIANT* out, Test test)
{
    AccessibleNode& self = peer_->Sink().PeerAccessible();
    for (int i = 0, n = self.AccChildCount(); i < n; ++i) {
        if (test(*self.AccChild(i))) {
            Put(i, out);
            return S_OK;
        }
    }
    return S_FALSE;
}

bool Win32Accessible::ScreenBounds(const AccessibleNode& node, RECT& out) const
{
    // A window is where the system has it: the layer keeps a form's normal size, not its
    // maximised one.
    if (Win32Peer* own = WindowOf(&node)) {
        // Other windowed controls report their whole window, borders included. A form reports its
        // client area, to match its role.
        if (own->State().kind != PeerKind::Form)
            return GetWindowRect(own->Window(), &out) != FALSE;
        if (!GetClientRect(own->Window(), &out))
            return false;
        // The two corners of the client rectangle are mapped together as two points, from window
        // to screen coordinates.
        MapWindowPoints(own->Window(), nullptr, reinterpret_cast<POINT*>(&out), 2);
        return true;
    }
    // A node without its own window is placed by the form at the root of the tree. With the form's
    // client origin at (100, 50), bounds of (10, 20) to (60, 40) become (110, 70) to (160, 90) on
    // the screen.
    const AccessibleNode* form = &node;
    while (form->AccParent())
        form = form->AccParent();
    Peer* formPeer = form->AccPeer();
    HWND formWindow = formPeer ? reinterpret_cast<HWND>(formPeer->Handle()) : nullptr;
    POINT origin{0, 0};
    if (!formWindow || !ClientToScreen(formWindow, &origin))
        return false;
    TRect b = node.AccFormBounds();
    out = RECT{origin.x + b.Left, origin.y + b.Top, origin.x + b.Right, origin.y + b.Bottom};
    return true;
}

// Every call: disconnected, or the native control's own object for what the layer does not add.
#define VCL_ACC_FORWARD(call)                                                                   \
    if (!peer_)                                                                                 \
        return CO_E_OBJNOTCONNECTED;                                                            \
    if (inner_)                                                                                 \
        return inner_->call;

HRESULT Win32Accessible::get_accParent(IDispatch** parent)
{
    // The macro returns by itself when the peer is gone or a native object is wrapped, so the
    // lines after it run with a live peer and no inner object. The same holds in each method that
    // begins with it.
    VCL_ACC_FORWARD(get_accParent(parent))
    if (!parent)
        return E_POINTER;
    *parent = bridge_.WindowObject(peer_->Window());
    return *parent ? S_OK : S_FALSE;
}

HRESULT Win32Accessible::get_accChildCount(LONG* count)
{
    VCL_ACC_FORWARD(get_accChildCount(count))
    if (!count)
        return E_POINTER;
    *count = peer_->Sink().PeerAccessible().AccChildCount();
    return S_OK;
}

HRESULT Win32Accessible::get_accChild(VARIANT id, IDispatch** child)
{
    VCL_ACC_FORWARD(get_accChild(id, child))
    if (!child)
        return E_POINTER;
    *child = nullptr;
    AccessibleNode* node = Node(id);
    // The control itself is refused, as it is not its own child.
    if (!node || id.lVal == CHILDID_SELF)
        return E_INVALIDARG;
    Win32Peer* window = WindowOf(node);
    *child = window ? bridge_.ClientObject(*window) : nullptr;
    return *child ? S_OK : S_FALSE; // S_FALSE: a simple element, asked of this object by its id
}

HRESULT Win32Accessible::get_accName(VARIANT id, BSTR* name)
{
    if (!peer_)
        return CO_E_OBJNOTCONNECTED;
    // The native control's name is the layer's (the article's title), not its own.
    if (inner_ && !(id.vt == VT_I4 && id.lVal == CHILDID_SELF))
        return inner_->get_accName(id, name);
    return Text(id, name, [](const AccessibleNode& node) { return node.AccName(); });
}

HRESULT Win32Accessible::get_accValue(VARIANT id, BSTR* value)
{
    VCL_ACC_FORWARD(get_accValue(id, value))
    if (value)
        *value = nullptr;
    // The layer offers no value, but a bad id is still told apart from a missing property.
    return Node(id) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
}

HRESULT Win32Accessible::get_accDescription(VARIANT id, BSTR* description)
{
    VCL_ACC_FORWARD(get_accDescription(id, description))
    return Text(id, description, [](const AccessibleNode& node) { return node.AccDescription(); });
}

HRESULT Win32Accessible::get_accRole(VARIANT id, VARIANT* role)
{
    VCL_ACC_FORWARD(get_accRole(id, role))
    return Number(id, role, [](const AccessibleNode& node) { return RoleOf(node.AccRole()); });
}

HRESULT Win32Accessible::get_accState(VARIANT id, VARIANT* state)
{
    if (!peer_)
        return CO_E_OBJNOTCONNECTED;
    if (inner_) {
        // Wine's object of a visible control on a hidden page says nothing of the page.
        HRESULT hr = inner_->get_accState(id, state);
        // Added to the native answer for the control itself and only when that answer is a VT_I4,
        // since lVal holds state bits in no other case.
        if (hr == S_OK && state && state->vt == VT_I4 && id.vt == VT_I4 && id.lVal == CHILDID_SELF &&
            !(peer_->Sink().PeerAccessible().AccStates() & asShowing))
            state->lVal |= STATE_SYSTEM_INVISIBLE;
        return hr;
    }
    return Number(id, state, StateOf);
}

HRESULT Win32Accessible::get_accHelp(VARIANT id, BSTR* help)
{
    VCL_ACC_FORWARD(get_accHelp(id, help))
    if (help)
        *help = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32Accessible::get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic)
{
    VCL_ACC_FORWARD(get_accHelpTopic(file, id, topic))
    if (file)
        *file = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32Accessible::get_accKeyboardShortcut(VARIANT id, BSTR* shortcut)
{
    VCL_ACC_FORWARD(get_accKeyboardShortcut(id, shortcut))
    if (shortcut)
        *shortcut = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32Accessible::get_accFocus(VARIANT* id)
{
    VCL_ACC_FORWARD(get_accFocus(id))
    if (!id)
        return E_POINTER;
    id->vt = VT_EMPTY;
    // GetFocus sees only the calling thread's windows, so focus in another program comes back as
    // null and is reported as none.
    HWND focus = GetFocus();
    if (!focus)
        return S_FALSE;
    if (focus == peer_->Window()) {
        PutId(id, CHILDID_SELF);
        return S_OK;
    }
    // IsChild reaches down to any depth, so focus several windows below is reported as the direct
    // child that holds it. The client then puts the same question to that child's object and works
    // its way down.
    return FirstChild(id, [focus](const AccessibleNode& child) {
        Win32Peer* window = WindowOf(&child);
        return window && (window->Window() == focus || IsChild(window->Window(), focus));
    });
}

HRESULT Win32Accessible::get_accSelection(VARIANT* id)
{
    VCL_ACC_FORWARD(get_accSelection(id))
    if (!id)
        return E_POINTER;
    id->vt = VT_EMPTY;
    // One child at most is selected: the highlighted link, the page shown.
    return FirstChild(id, [](const AccessibleNode& child) { return (child.AccStates() & asSelected) != 0; });
}

HRESULT Win32Accessible::get_accDefaultAction(VARIANT id, BSTR* action)
{
    // A node without actions gives an empty text, which Text reports as S_FALSE with a null
    // string.
    VCL_ACC_FORWARD(get_accDefaultAction(id, action))
    // The layer's one action is "click"; clients read the text out as it is.
    return Text(id, action, [](const AccessibleNode& node) { return AnsiString(node.AccActionCount() > 0 ? "Click" : ""); });
}

HRESULT Win32Accessible::accSelect(LONG flags, VARIANT id)
{
    VCL_ACC_FORWARD(accSelect(flags, id))
    return Node(id) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
}

HRESULT Win32Accessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT id)
{
    VCL_ACC_FORWARD(accLocation(left, top, width, height, id))
    if (!left || !top || !width || !height)
        return E_POINTER;
    AccessibleNode* node = Node(id);
    if (!node)
        return E_INVALIDARG;
    // The four results are written together after the bounds are known, so a failure leaves them
    // untouched. Edges from 110 to 160 give a width of 50.
    RECT r;
    if (!ScreenBounds(*node, r))
        return S_FALSE;
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

HRESULT Win32Accessible::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    VCL_ACC_FORWARD(accNavigate(direction, start, end))
    if (!end)
        return E_POINTER;
    end->vt = VT_EMPTY;
    // Also guarantees that start holds a VT_I4, which the reading of lVal below relies on.
    if (!Node(start))
        return E_INVALIDARG;
    int count = peer_->Sink().PeerAccessible().AccChildCount();
    // Ids become indexes here and Put turns them back: from id 3, index 2, NAVDIR_NEXT gives index
    // 3, which is id 4.
    int from = start.lVal - 1; // -1: this control itself
    int to = -1;
    if (from < 0) {
        // The control's siblings are its window's, which the system's frame object walks.
        if (direction == NAVDIR_FIRSTCHILD)
            to = 0;
        else if (direction == NAVDIR_LASTCHILD)
            to = count - 1;
    } else if (direction == NAVDIR_NEXT) {
        to = from + 1;
    } else if (direction == NAVDIR_PREVIOUS) {
        to = from - 1;
    }
    // Catches both ends of the list, directions not handled above, and the last child of a control
    // without children, where count - 1 is -1.
    if (to < 0 || to >= count)
        return S_FALSE;
    Put(to, end);
    return S_OK;
}

HRESULT Win32Accessible::accHitTest(LONG x, LONG y, VARIANT* id)
{
    VCL_ACC_FORWARD(accHitTest(x, y, id))
    if (!id)
        return E_POINTER;
    id->vt = VT_EMPTY;
    AccessibleNode& self = peer_->Sink().PeerAccessible();
    RECT r;
    if (!ScreenBounds(self, r) || !Contains(r, x, y))
        return S_FALSE;
    // Windowed children lie above every windowless one; among each kind, later above earlier.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass takes children with a peer of their own, the second the rest, each from
        // the last child to the first so that the topmost match wins. Only direct children are
        // tried; the client asks a returned object about what lies deeper.
        for (int i = self.AccChildCount() - 1; i >= 0; --i) {
            AccessibleNode* child = self.AccChild(i);
            if (child->AccHasOwnPeer() != (pass == 0) || !(child->AccStates() & asShowing))
                continue;
            if (ScreenBounds(*child, r) && Contains(r, x, y)) {
                Put(i, id);
                return S_OK;
            }
        }
    }
    // Inside the control but on none of its showing children, so the control itself is hit.
    PutId(id, CHILDID_SELF);
    return S_OK;
}

HRESULT Win32Accessible::accDoDefaultAction(VARIANT id)
{
    VCL_ACC_FORWARD(accDoDefaultAction(id))
    AccessibleNode* node = Node(id);
    if (!node)
        return E_INVALIDARG;
    if (node->AccActionCount() == 0)
        return DISP_E_MEMBERNOTFOUND;
    // A control the user cannot see must not be clicked through a client either.
    if (!(node->AccStates() & asShowing))
        return E_FAIL;
    // The client's call returns at once; the click runs from the loop (it may show a message).
    return PostMessageW(peer_->Window(), Win32Accessibility::kActionMessage, static_cast<WPARAM>(id.lVal), 0)
               ? S_OK
               : E_FAIL;
}

// The layer's own nodes take no new name or value from a client; for a wrapped native control its
// own object decides.
HRESULT Win32Accessible::put_accName(VARIANT id, BSTR name)
{
    VCL_ACC_FORWARD(put_accName(id, name))
    return E_NOTIMPL;
}

HRESULT Win32Accessible::put_accValue(VARIANT id, BSTR value)
{
    VCL_ACC_FORWARD(put_accValue(id, value))
    return E_NOTIMPL;
}

#undef VCL_ACC_FORWARD

} // namespace vcl::platform::win32

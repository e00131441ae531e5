#pragma once
// How the program describes itself to assistive technology (screen readers, voice control,
// switch access), and how a platform's accessibility interface reaches it.
//
// The layer decides, the platform translates: every control is an AccessibleNode of the layer's
// tree, with its role, name, states, bounds and actions; a platform's bridge (AT-SPI2 on Linux,
// Active Accessibility on Windows) only maps them onto its own interface and passes requests
// back. A bridge exists only while an assistive technology can be listening: without one the
// layer announces nothing and nothing of the interface is loaded.
#include "PlatformTypes.h"

#include <string>

namespace vcl::platform {

class Peer;

enum class AccessibleRole {
    Window,      // the form
    Panel,       // a panel, a page control's frame
    Link,        // a label that acts when clicked
    StaticText,  // a label or a static text that does not
    PageTabList, // a page control (here with no visible tabs)
    Page,        // one page of it
    TextArea,    // a memo: multi-line, editable
    Graphic,     // a shape
    Separator,   // a label that only draws a rule: a row of one sign, such as "-----"
};

// Bits of AccessibleNode::States.
enum AccessibleStates : unsigned {
    asVisible = 1u << 0,   // the control itself is visible
    asShowing = 1u << 1,   // it and every parent up to a shown form are
    asFocusable = 1u << 2, // it can hold the keyboard focus
    asFocused = 1u << 3,   // it holds its form's keyboard focus
    asSelectable = 1u << 4,
    asSelected = 1u << 5,  // the chosen one of its kind (the highlighted article link, the shown page)
    asEditable = 1u << 6,
    asMultiLine = 1u << 7,
    asActive = 1u << 8,    // a form: the active window
};

// One control as assistive technology sees it. Implemented by the layer; a platform calls it on
// the GUI thread only. Texts are Windows-1252 bytes.
class AccessibleNode {
public:
    virtual AccessibleRole AccRole() const = 0;
    virtual AnsiString AccName() const = 0;
    virtual AnsiString AccDescription() const = 0; // the hint
    virtual unsigned AccStates() const = 0;
    // In the client coordinates of the form (the platform adds the form's place on the screen).
    virtual TRect AccFormBounds() const = 0;
    virtual AccessibleNode* AccParent() const = 0; // null for a form
    virtual int AccChildCount() const = 0;
    virtual AccessibleNode* AccChild(int index) const = 0; // null out of range
    virtual int AccIndexInParent() const = 0;              // -1 for a form
    // Links have one action, "click"; it runs the control's click as a mouse click would (the
    // handler through the loop's rules). False if there is no such action or it cannot run now
    // (the control is not showing).
    virtual int AccActionCount() const = 0;
    virtual const char* AccActionName(int index) const = 0; // null out of range
    virtual bool AccDoAction(int index) = 0;
    // The native object that draws this control: its own peer, or for a windowless control
    // (a label, a shape) its parent's. Null while none exists.
    virtual Peer* AccPeer() const = 0;
    // Whether AccPeer is the control's own (a windowed control).
    virtual bool AccHasOwnPeer() const = 0;

protected:
    ~AccessibleNode() = default;
};

// What changed, for a bridge to announce.
enum class AccessibleChange {
    Name,     // a caption (or a text area's name) was set
    Showing,  // shown or hidden (a page switch shows one page and hides another)
    Selected, // the selection moved (the highlighted link)
    Focused,  // the node took the keyboard focus
    Bounds,   // the layout moved or resized it
};

// A platform's accessibility interface, while an assistive technology can be listening.
class AccessibilityBridge {
public:
    virtual void Changed(AccessibleNode& node, AccessibleChange change) = 0;

protected:
    ~AccessibilityBridge() = default;
};

} // namespace vcl::platform

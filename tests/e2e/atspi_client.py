#!/usr/bin/python3
# A client of the accessibility bus, as a screen reader is one: it finds the application of a
# process through the registry (pyatspi, on libatspi) and reads or acts on its tree.
#
#   atspi_client.py PID tree             one line per object: its PATH, role, name, states, actions
#   atspi_client.py PID action PATH      does action 0 of the object at PATH (child indexes,
#                                        "0/1/6": the application's child 0, its child 1, ...)
#   atspi_client.py PID text PATH        the object's characters (its Text), then a line with
#                                        the caret offset and the number of selections
#   atspi_client.py PID extents PATH     the object's box on the screen: x y width height
#   atspi_client.py PID events SECONDS   the events of the application (PID 0: of every one) for
#                                        that long, one a line: type, role, name, detail1 (and for
#                                        a text change its length and text)
#   atspi_client.py PID keys SECONDS KEY PATH
#                                        a keystroke listener, as a screen reader has, for that
#                                        long: one line a key heard (press or release, its text,
#                                        keysym, is_text). It consumes KEY (a key's text), after
#                                        asking the object at PATH for its caret ("asked", offset)
#   atspi_client.py PID registered       exit 0 if the registry lists the application, else 1
import sys

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def states(obj):
    names = {pyatspi.STATE_ACTIVE: "active", pyatspi.STATE_SHOWING: "showing", pyatspi.STATE_VISIBLE: "visible", pyatspi.STATE_SELECTED: "selected",
             pyatspi.STATE_FOCUSED: "focused", pyatspi.STATE_FOCUSABLE: "focusable",
             pyatspi.STATE_MULTI_LINE: "multi-line", pyatspi.STATE_EDITABLE: "editable"}
    held = obj.getState()
    return ",".join(n for s, n in names.items() if held.contains(s))


def actions(obj):
    try:
        act = obj.queryAction()
    except NotImplementedError:
        return ""
    return ",".join(act.getName(i) for i in range(act.nActions))


def tree(obj, path, out):
    out.append(f"{path or '-'}\t{obj.getRoleName()}\t{obj.name}\t{states(obj)}\t{actions(obj)}")
    for i in range(obj.childCount):
        tree(obj.getChildAtIndex(i), f"{path}/{i}" if path else str(i), out)


def at(app, path):
    obj = app
    for index in path.split("/"):
        obj = obj.getChildAtIndex(int(index))
    return obj


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    if command == "events":
        seconds = float(sys.argv[3])

        def heard(event):
            try:
                if pid and event.source.get_process_id() != pid:
                    return
                line = f"{event.type}\t{event.source.getRoleName()}\t{event.source.name}\t{event.detail1}"
                if event.type.startswith("object:text-changed"):
                    line += f"\t{event.detail2}\t{event.any_data}"
                print(line, flush=True)
            except Exception as e:  # an object gone: say so, do not stop listening
                print(f"{event.type}\t?\t{e}\t0", flush=True)

        # As a screen reader does at its start: the desktop's applications first, so that the
        # client follows the registry's list from then on.
        for _ in pyatspi.Registry.getDesktop(0):
            pass
        for kind in ("object:state-changed", "object:property-change:accessible-name", "object:children-changed",
                     "object:text-caret-moved", "object:text-changed", "focus:", "window:activate"):
            pyatspi.Registry.registerEventListener(heard, kind)
        print("listening", flush=True)
        GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
        pyatspi.Registry.start()
        return 0
    if command == "keys":
        seconds, consume, text = float(sys.argv[3]), sys.argv[4], at(application(pid), sys.argv[5]).queryText()

        def key(event):
            kind = "press" if event.type == pyatspi.KEY_PRESSED_EVENT else "release"
            print(f"{kind}\t{event.event_string}\t{event.id}\t{int(event.is_text)}", flush=True)
            if event.event_string != consume:
                return False
            # The application answers while it waits for this listener's word on its key.
            print(f"asked\t{text.caretOffset}", flush=True)
            return True

        pyatspi.Registry.registerKeystrokeListener(key, kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                                                   synchronous=True, preemptive=True)
        print("listening", flush=True)
        GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
        pyatspi.Registry.start()
        return 0
    app = application(pid)
    if command == "registered":
        return 0 if app is not None else 1
    if app is None:
        print(f"no application of process {pid} on the accessibility bus", file=sys.stderr)
        return 2
    if command == "tree":
        out = []
        tree(app, "", out)
        print("\n".join(out))
    elif command == "action":
        print("done" if at(app, sys.argv[3]).queryAction().doAction(0) else "refused")
    elif command == "extents":
        box = at(app, sys.argv[3]).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(f"{box.x} {box.y} {box.width} {box.height}")
    elif command == "text":
        text = at(app, sys.argv[3]).queryText()
        print(text.getText(0, -1))
        print(f"{text.caretOffset} {text.getNSelections()}")
    else:
        print(f"unknown command {command}", file=sys.stderr)
        return 2
    return 0


sys.exit(main())

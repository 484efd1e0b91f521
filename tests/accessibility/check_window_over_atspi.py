#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader meets it, read from the desktop's
accessibility bus (AT-SPI), from outside the program.

    check_window_over_atspi.py PROGRAM [LANG...]

PROGRAM is the window program over the simulated foot switch
(window_over_simulated_switch), started once per language (zh, en; both by
default) under the X display, session bus and accessibility bus this script
is run in. For each language it checks and prints: every visible control
with its role, name and states; left Ctrl's checked state before and after
a press; the connection label's text and its announcement when the switch
is plugged in; a new log line's announcement; the Tab order over the whole
window. Exits 1 on the first language that fails a check.
"""

import os
import re
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

BOUND_SECONDS = 20.0
CJK = re.compile("[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]")

# What each language shows: the fixed controls of the strip and the log,
# by role and name, in reading order where Tab visits them.
EXPECTED = {
    "zh": {
        "plug_in": "请插入设备！",
        "connected": "设备连接成功！",
        "labels": ["开关选择:", "(默认为'1')", "状态信息："],
        "strip": [("combo box", "开关选择"), ("check box", "长按无效"), ("push button", "手动写入"),
                  ("push button", "左键"), ("push button", "中键"), ("push button", "右键")],
        "log": [("list", "状态信息"), ("push button", "清除信息")],
        "keys": ["F1", "上箭头", "右箭头", "小键盘 7", "7", "减号", "左 Ctrl", "右 Ctrl", "左 Win", "右 Shift"],
        "left_ctrl": "左 Ctrl",
        "f1_line": "成功在开关 <1> 中写入< F1 >",
    },
    "en": {
        "plug_in": "Insert device",
        "connected": "Connected!",
        "labels": ["Switch:", "(default '1')", "Status:"],
        "strip": [("combo box", "Switch"), ("check box", "No hold"), ("push button", "Write"),
                  ("push button", "Left"), ("push button", "Mid"), ("push button", "Right")],
        "log": [("list", "Status log"), ("push button", "Clear log")],
        "keys": ["F1", "Up arrow", "Right arrow", "Keypad 7", "7", "Minus", "Left Ctrl", "Right Ctrl", "Left Win",
                 "Right Shift"],
        "left_ctrl": "Left Ctrl",
        "f1_line": "Wrote < F1 > into switch <1>",
    },
}


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def pump():
    """Lets the bus's messages (events, replies) in."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, condition):
    deadline = time.monotonic() + BOUND_SECONDS
    while time.monotonic() < deadline:
        pump()
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    raise CheckFailed(f"waited {BOUND_SECONDS:.0f} s in vain for {what}")


class Events:
    """Events of the bus, kept with their source's name at arrival."""

    def __init__(self, *kinds):
        self.seen = []
        self.listener = Atspi.EventListener.new(self._arrived)
        for kind in kinds:
            self.listener.register(kind)

    def _arrived(self, event):
        try:
            name = event.source.get_name()
        except GLib.Error:
            name = None
        self.seen.append((event.type, event.detail1, name, event.source))

    def clear(self):
        pump()
        self.seen.clear()

    def matching(self, kind, source_name=None, detail1=None):
        return [e for e in self.seen
                if e[0] == kind and (source_name is None or e[2] == source_name)
                and (detail1 is None or e[1] == detail1)]


def states_of(accessible):
    state_set = accessible.get_state_set()
    return {name for name, state in (("enabled", Atspi.StateType.ENABLED), ("showing", Atspi.StateType.SHOWING),
                                     ("focusable", Atspi.StateType.FOCUSABLE), ("focused", Atspi.StateType.FOCUSED),
                                     ("checked", Atspi.StateType.CHECKED))
            if state_set.contains(state)}


def extents(accessible):
    rect = accessible.get_extents(Atspi.CoordType.SCREEN)
    return rect.x, rect.y, rect.width, rect.height


class Control:
    def __init__(self, accessible):
        self.accessible = accessible
        self.role = accessible.get_role_name()
        self.name = accessible.get_name()
        self.extents = extents(accessible)

    def key(self):
        """Which control it is: no two share a place. (A name can change.)"""
        return (self.role, self.extents)

    def states(self):
        return states_of(self.accessible)

    def __repr__(self):
        return f"{self.role} \"{self.name}\" at {self.extents[0]},{self.extents[1]}"


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def visible_controls(window):
    """Every showing object inside the window's area, depth first."""
    found = []
    left, top, width, height = extents(window)

    def walk(accessible):
        for i in range(accessible.get_child_count()):
            child = accessible.get_child_at_index(i)
            if child is None or "showing" not in states_of(child):
                continue
            control = Control(child)
            x, y, _, _ = control.extents
            if left <= x < left + width and top <= y < top + height:
                found.append(control)
                # A list's rows are its lines, a combo box's line edit is the box.
                if control.role not in ("list", "combo box"):
                    walk(child)

    walk(window)
    return found


def press(control, action_name="Press"):
    accessible = control.accessible
    with warnings.catch_warnings():
        # Its successor, get_name, is hidden behind the accessible's own name.
        warnings.simplefilter("ignore", DeprecationWarning)
        names = [accessible.get_action_name(i) for i in range(accessible.get_n_actions())]
    check(action_name in names, f"{control} has no action {action_name} (has {names})")
    accessible.do_action(names.index(action_name))


def reading_order(buttons):
    """Row by row, each row from left to right; a button belongs to the row it
    starts in."""
    ordered = []
    rest = sorted(buttons, key=lambda c: c.extents[1])
    while rest:
        top, height = rest[0].extents[1], rest[0].extents[3]
        row = [c for c in rest if c.extents[1] < top + height / 2]
        rest = [c for c in rest if c.extents[1] >= top + height / 2]
        ordered += sorted(row, key=lambda c: c.extents[0])
    return ordered


def x_window_of(pid):
    out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid), "--name", "Kestrova"],
                         capture_output=True, text=True, timeout=BOUND_SECONDS, check=True).stdout.split()
    check(out, "no X window of the program")
    return out[0]


def tab_round(first, focus_events, x_window):
    """Tab from the first control until the focus comes back to it; the
    controls it visited, by their AT-SPI key."""
    first = Control(first.accessible)  # as it is named now
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window], check=True, timeout=BOUND_SECONDS)
    first.accessible.grab_focus()
    wait_for(f"the focus on {first}", lambda: "focused" in first.states())
    visited = [first]
    for _ in range(200):
        focus_events.clear()
        subprocess.run(["xdotool", "key", "Tab"], check=True, timeout=BOUND_SECONDS)
        gained = wait_for("the focus to move on Tab",
                          lambda: focus_events.matching("object:state-changed:focused", detail1=1))
        control = Control(gained[-1][3])
        if control.key() == first.key():
            return visited
        visited.append(control)
    raise CheckFailed("Tab did not come back to the first control: " + " | ".join(c.name for c in visited))


def check_language(program, lang):
    expected = EXPECTED[lang]
    print(f"=== language {lang} ===")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    proc = subprocess.Popen([program, "--lang", lang], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                            env=env)
    try:
        events = Events("object:property-change:accessible-name", "object:property-change:accessible-description",
                        "object:state-changed:checked", "object:state-changed:focused")
        app = wait_for("the program on the accessibility bus", lambda: find_application(proc.pid))
        window = wait_for("its window", lambda: app.get_child_at_index(0) if app.get_child_count() else None)
        check(window.get_name() == "Kestrova", f"window named {window.get_name()!r}")
        controls = wait_for("the keyboard panel's keys", lambda: [c for c in [visible_controls(window)]
                                                                    if len(c) > 100])[0]
        by_name = {}
        for c in controls:
            by_name.setdefault(c.name, []).append(c)

        print(f"controls found: {len(controls)}")
        roles = {}
        for c in controls:
            roles[c.role] = roles.get(c.role, 0) + 1
        print("by role: " + ", ".join(f"{n} {r}" for r, n in sorted(roles.items())))
        for c in controls:
            print(f"  {c.role:12} {c.name!r:24} {' '.join(sorted(c.states()))}")

        # Names and roles.
        label3 = by_name.get(expected["plug_in"], [None])[0]
        check(label3 is not None and label3.role == "label", "the connection label")
        for text in expected["labels"]:
            check(any(c.role == "label" for c in by_name.get(text, [])), f"label {text!r}")
        combo = next(c for c in controls if c.role == "combo box")
        check(combo.name == "1", "the switch box shows its text, 1, as its name")
        relations = combo.accessible.get_relation_set()
        labelled_by = [r.get_target(0).get_name() for r in relations
                       if r.get_relation_type() == Atspi.RelationType.LABELLED_BY]
        print(f"combo box {combo.name!r} labelled by {labelled_by}")
        check(labelled_by == [expected["labels"][0]], "the switch box is labelled by its caption")
        for role, name in expected["strip"][1:] + expected["log"]:
            check(any(c.role == role for c in by_name.get(name, [])), f"{role} {name!r}")
        for name in expected["keys"]:
            check(any(c.role == "push button" for c in by_name.get(name, [])), f"key {name!r}")
        links = [c for c in controls if c.role == "link"]
        check(len(links) == 1 and links[0].name, "one named shop link")
        keys = [c for c in controls if c.role == "push button"
                and c.name not in {n for _, n in expected["strip"] + expected["log"]}]
        check(len(keys) == 96 + 8, f"{len(keys)} keyboard buttons, not 104")
        unnamed = [c for c in controls if c.role != "panel" and c.role != "filler" and not c.name]
        check(not unnamed, f"controls without a name: {unnamed}")
        if lang == "en":
            chinese = [c for c in controls if CJK.search(c.name or "")]
            check(not chinese, f"Chinese names in the English window: {chinese}")

        # Disabled until the switch is found.
        left_ctrl = by_name[expected["left_ctrl"]][0]
        greyed = "enabled" not in left_ctrl.states()
        print(f"before the switch: connection label {label3.name!r}; {left_ctrl.name} "
              f"{'greyed out' if greyed else 'ENABLED'} (states: {' '.join(sorted(left_ctrl.states()))})")
        check(greyed, "left Ctrl is greyed out and says so")

        # Plugging the switch in: the label's new text is announced.
        events.clear()
        proc.stdin.write("plug\n")
        proc.stdin.flush()
        check(proc.stdout.readline().strip() == "plug", "the switch was not plugged")
        wait_for("the connection label's announcement",
                 lambda: [e for e in events.matching("object:property-change:accessible-name")
                          if e[2] == expected["connected"]])
        print(f"announced: accessible-name of the connection label -> {label3.accessible.get_name()!r}")
        check(label3.accessible.get_name() == expected["connected"], "the label's text after connecting")
        wait_for("left Ctrl enabled", lambda: "enabled" in left_ctrl.states())

        # Left Ctrl: checked only after a press, and the change announced.
        before = "checked" in left_ctrl.states()
        events.clear()
        press(left_ctrl)
        wait_for("left Ctrl's checked announcement",
                 lambda: events.matching("object:state-changed:checked", expected["left_ctrl"], 1))
        after = "checked" in left_ctrl.states()
        print(f"left Ctrl checked: before {before}, after a press {after}")
        check(not before and after, "left Ctrl's checked state")
        press(left_ctrl)
        wait_for("left Ctrl unchecked", lambda: "checked" not in left_ctrl.states())

        # A key writes, and the new log line is announced.
        events.clear()
        press(by_name["F1"][0])
        line = wait_for("the log line's announcement",
                        lambda: [e for e in events.matching("object:property-change:accessible-description")])
        log = by_name[expected["log"][0][1]][0]
        description = log.accessible.get_description()
        print(f"announced: accessible-description of the log -> {description!r}")
        check(description.endswith(":" + expected["f1_line"]), "the new log line")
        check(line[-1][2] == expected["log"][0][1], "announced by the log")

        # Tab over the whole window.
        order = [label3]
        order += [combo]
        order += [next(c for c in by_name[name] if c.role == role) for role, name in expected["strip"][1:]]
        order += reading_order(keys) + links
        order += [next(c for c in by_name[name] if c.role == role) for role, name in expected["log"]]
        visited = tab_round(label3, events, x_window_of(proc.pid))
        print(f"Tab order ({len(visited)} stops): " + " | ".join(c.name for c in visited))
        differ = [i for i, (a, b) in enumerate(zip(visited, order)) if a.key() != b.key()]
        check(len(visited) == len(order) and not differ,
              f"Tab order differs from reading order at {differ[:1] or len(visited)}:\n  expected "
              + " | ".join(c.name for c in order))
        print(f"language {lang}: all checks passed")
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=BOUND_SECONDS)
        except subprocess.TimeoutExpired:
            proc.kill()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = argv[1]
    langs = argv[2:] or ["zh", "en"]
    Atspi.init()
    try:
        for lang in langs:
            check_language(program, lang)
    except CheckFailed as failure:
        print(f"FAILED: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""What a screen reader on the Linux desktop is given of a program: its accessibility tree, read
from the accessibility bus (AT-SPI) the way Orca reads it, printed as one JSON list of
{"role", "name", "states", "actions"} for the program of the given process id.

    atspitree.py PID                      the tree
    atspitree.py PID ROLE NAME ACTION     does the named action of the first node of this role and name

Needs Debian's python3-gi and gir1.2-atspi-2.0, and DBUS_SESSION_BUS_ADDRESS naming the session
bus whose accessibility bus the program is on.
"""
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Web pages are deep; deeper than this is not a page's control any more.
MAX_DEPTH = 80


def application_of(pid):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def nodes_under(node, depth=0):
    if node is None or depth > MAX_DEPTH:
        return
    yield node
    for index in range(node.get_child_count()):
        yield from nodes_under(node.get_child_at_index(index), depth + 1)


def described(node):
    states = node.get_state_set().get_states()
    action = node.get_action_iface()
    actions = [action.get_action_name(i) for i in range(action.get_n_actions())] if action else []
    return {
        "role": node.get_role_name(),
        "name": node.get_name() or "",
        "states": sorted(Atspi.StateType(state).value_nick for state in states),
        "actions": actions,
    }


def act(application, role, name, action_name):
    for node in nodes_under(application):
        if node.get_role_name() == role and node.get_name() == name:
            action = node.get_action_iface()
            names = [action.get_action_name(i) for i in range(action.get_n_actions())] if action else []
            return action_name in names and action.do_action(names.index(action_name))
    return False


def main(arguments):
    pid = int(arguments[0])
    application = application_of(pid)
    if application is None:
        print(json.dumps(None))
        return 0
    if len(arguments) == 4:
        role, name, action_name = arguments[1:]
        print(json.dumps(act(application, role, name, action_name)))
        return 0
    print(json.dumps([described(node) for node in nodes_under(application)]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

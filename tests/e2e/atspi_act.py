"""Acts on a running program through the accessibility bus, as assistive software does.

Usage: atspi_act.py APP press ROLE NAME
           Does the first action ("Press", "ShowMenu") of the first object whose role name
           is ROLE and whose name is NAME. Returns once the program has done it: a command
           that opens a modal question returns when the question is answered.
       atspi_act.py APP append TEXT
           Inserts TEXT at the end of the first text field.
Exits 1 when the program or the object is not on the bus, or the program refuses.
"""

import sys

import pyatspi

from atspi_read import find_app


def find(node, wanted, depth=0):
    if node is None or depth > 40:
        return None
    if wanted(node):
        return node
    for child in node:
        found = find(child, wanted, depth + 1)
        if found is not None:
            return found
    return None


def press(app, role, name):
    node = find(app, lambda n: n.getRoleName() == role and n.name == name)
    if node is None:
        print("no %s named %r" % (role, name), file=sys.stderr)
        return False
    return node.queryAction().doAction(0)


def append(app, text):
    node = find(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
    if node is None:
        print("no text field", file=sys.stderr)
        return False
    editable = node.queryEditableText()
    return editable.insertText(editable.characterCount, text, len(text))


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print("no application %r on the bus" % sys.argv[1], file=sys.stderr)
        return 1
    verb, args = sys.argv[2], sys.argv[3:]
    if verb == "press" and len(args) == 2:
        done = press(app, *args)
    elif verb == "append" and len(args) == 1:
        done = append(app, *args)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0 if done else 1


if __name__ == "__main__":
    sys.exit(main())

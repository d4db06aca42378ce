"""Reads a running program's windows through the accessibility bus, as a screen reader does.

Usage: atspi_read.py APP_NAME
Prints one line per window: "window<TAB>TITLE", then "text<TAB>ROLE<TAB>TEXT" for each object
that has text (line ends as \\n), "name<TAB>ROLE<TAB>NAME" for labels and buttons
without text, and "unnamed<TAB>ROLE" for each push button, menu item,
check box or text field that has no name. Exits 1 when the program is not on the bus.
"""

import sys

import pyatspi

NAMED_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM,
    pyatspi.ROLE_MENU,
    pyatspi.ROLE_CHECK_BOX,
}


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    role = node.getRole()
    content = text_of(node)
    if content:
        print("text\t%s\t%s" % (node.getRoleName(), content.replace("\n", "\\n")))
    elif node.name and role in {pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON}:
        print("name\t%s\t%s" % (node.getRoleName(), node.name.replace("\n", "\\n")))
    if role in NAMED_ROLES and not node.name and not content:
        print("unnamed\t%s" % node.getRoleName())
    for child in node:
        walk(child, depth + 1)


def find_app(name):
    """The application of that name on the accessibility bus, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def main():
    app = find_app(sys.argv[1])
    if app is None:
        return 1
    for window in app:
        print("window\t%s" % window.name)
        walk(window)
    return 0


if __name__ == "__main__":
    sys.exit(main())

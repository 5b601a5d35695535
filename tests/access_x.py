"""Reads the running window through the accessibility bus, as a screen reader
does, and drives it with real keys (xdotool); called by access_x.sh.

    access_x.py window    names on every page, Tab order, Alt+F
    access_x.py schedule  a refused entry of the schedule table says why
"""
import subprocess
import sys
import time

import pyatspi

PAGES = ["Plant Info", "Company Details", "Chart", "Models", "Schedule"]
PLANT_ORDER = [
    "Units",
    "Cold supply pressure", "Cold supply temperature", "Cold allowable drop",
    "Hot supply pressure", "Hot supply temperature", "Hot allowable drop",
    "Required flow", "Maximum outlet temperature", "Normal outlet temperature",
    "Minimum outlet temperature", "Update Results", "Help",
]
COMPANY_ORDER = [
    "Application Description", "Sizing Engineer and Rep", "Company Name", "Address 1", "Address 2",
    "Contact Name", "Phone", "email", "Date",
]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("access_x.py: " + message, file=sys.stderr)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)
    time.sleep(0.4)


def application():
    for _ in range(50):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "tervex":
                return app
        time.sleep(0.2)
    sys.exit("access_x.py: tervex is not on the accessibility bus")


def showing(node):
    """Every object that shows, depth first; a table's cells are data, not controls."""
    try:
        states = node.getState()
    except Exception:
        return
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    yield node
    if node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
        return
    for child in node:
        if child is not None:
            yield from showing(child)


def focused(app):
    for _ in range(10):
        for node in showing(app):
            if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRole() != pyatspi.ROLE_FRAME:
                return node
        time.sleep(0.2)
    return None


def describe(node):
    return "%s '%s'" % (node.getRoleName(), node.name) if node is not None else "nothing"


def page_tabs(app):
    return [node for node in showing(app) if node.getRole() == pyatspi.ROLE_PAGE_TAB]


def selected_page(app):
    for tab in page_tabs(app):
        if tab.getState().contains(pyatspi.STATE_SELECTED):
            return tab.name
    return None


def to_page(app, name):
    for _ in range(len(PAGES) + 1):
        if selected_page(app) == name:
            return
        keys("ctrl+Tab")
    check(False, "Ctrl+Tab never reached the page %s" % name)


def tab_round(app, count):
    """The names of the controls that `count` presses of Tab reach."""
    names = []
    for _ in range(count):
        keys("Tab")
        names.append(describe(focused(app)).split(" '", 1)[1][:-1] if focused(app) else "")
    return names


def window(app):
    check([tab.name for tab in page_tabs(app)] == PAGES,
          "the tabs are %s" % [tab.name for tab in page_tabs(app)])
    for page in PAGES:
        to_page(app, page)
        for node in showing(app):
            states = node.getState()
            if states.contains(pyatspi.STATE_FOCUSABLE) or node.getRole() == pyatspi.ROLE_PAGE_TAB:
                check(node.name.strip() != "", "on %s: a nameless %s" % (page, node.getRoleName()))

    to_page(app, "Plant Info")
    first = focused(app)
    # The window opens on the units; a tab's focus is taken back there.
    if first is None or first.name != "Units":
        keys("shift+Tab") if first is not None and first.getRole() == pyatspi.ROLE_PAGE_TAB_LIST else None
    check(describe(focused(app)).endswith("'Units'"), "the sizing page starts at %s" % describe(focused(app)))
    order = ["Units"] + tab_round(app, len(PLANT_ORDER) - 1)
    check(order == PLANT_ORDER, "Tab on the sizing page: %s" % order)
    entry = focused(app)
    check(entry is not None and entry.getRole() == pyatspi.ROLE_PUSH_BUTTON, "Tab ends on a button")

    to_page(app, "Company Details")
    keys("Tab")  # from the tabs into the page
    check(describe(focused(app)).endswith("'Application Description'"),
          "the company page starts at %s" % describe(focused(app)))
    order = ["Application Description"] + tab_round(app, len(COMPANY_ORDER) - 1)
    check(order == COMPANY_ORDER, "Tab on the company page: %s" % order)

    to_page(app, "Plant Info")
    keys("alt+f")
    menus = [node for node in showing(app) if node.getRole() == pyatspi.ROLE_MENU and node.name == "File"]
    items = [child.name for menu in menus for child in menu if child is not None]
    check(any(item == "Exit" for item in items), "Alt+F opened no File menu: %s" % items)
    keys("Escape", "Escape")


def schedule(app):
    check(selected_page(app) == "Schedule", "the file opened on %s" % selected_page(app))
    table = next((node for node in showing(app) if node.getRole() == pyatspi.ROLE_TABLE), None)
    check(table is not None and table.name == "Valve schedule", "the table is %s" % describe(table))
    if table is None:
        return
    # Into the table by Tab, to the cold pressure of the first valve by arrows.
    for _ in range(12):
        if describe(focused(app)).startswith("table") or describe(focused(app)).startswith("table cell"):
            break
        keys("Tab")
    keys("Home", *["Right"] * 6, "1", "7", "Return")
    refused = None
    for _ in range(20):
        for i in range(table.childCount):
            cell = table.getChildAtIndex(i)
            if cell is not None and cell.name.startswith("17"):
                refused = cell
        if refused is not None:
            break
        time.sleep(0.2)
    check(refused is not None, "no cell shows the typed 17")
    if refused is None:
        return
    check(refused.name == "17, not taken", "the refused cell is named '%s'" % refused.name)
    check("outside the allowed range" in refused.description,
          "the refused cell says '%s'" % refused.description)
    # And Tab leaves the table.
    keys("Tab")
    check(not describe(focused(app)).startswith("table"), "Tab stayed in the table: %s" % describe(focused(app)))


def main():
    app = application()
    {"window": window, "schedule": schedule}[sys.argv[1]](app)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

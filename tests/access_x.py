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
    "Select Units",
    "Cold supply pressure", "Cold supply temperature", "Cold allowable drop",
    "Hot supply pressure", "Hot supply temperature", "Hot allowable drop",
    "Required flow", "Maximum outlet temperature", "Normal outlet temperature",
    "Minimum outlet temperature", "Update Results", "Help",
    # then under the page and beside it
    "Disclaimer", "Plant Info",
]
COMPANY_ORDER = [
    "Application Description", "Sizing Engineer and Rep", "Company Name", "Address 1", "Address 2",
    "Contact Name", "Phone", "email", "Date", "Disclaimer", "Company Details",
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


def spoken(node):
    """What a screen reader says first: the name, or for a selector the caption it is labelled by."""
    if node is None:
        return ""
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                return relation.getTarget(0).name
    return node.name


def focused(app):
    """The control with the keyboard focus, the innermost of those marked so:
    the toolkit also marks the current tab, and the page control around the
    tabs, as focused."""
    for _ in range(10):
        found = None
        for node in showing(app):
            states = node.getState()
            if (states.contains(pyatspi.STATE_FOCUSED) and states.contains(pyatspi.STATE_FOCUSABLE)
                    and node.getRole() != pyatspi.ROLE_PAGE_TAB):
                found = node
        if found is not None:
            return found
        time.sleep(0.2)
    return None


def describe(node):
    return "%s '%s'" % (node.getRoleName(), spoken(node)) if node is not None else "nothing"


def page_tabs(app):
    return [node for node in showing(app) if node.getRole() == pyatspi.ROLE_PAGE_TAB]


def selected_page(app):
    """The toolkit marks the current tab as focused."""
    for tab in page_tabs(app):
        if tab.getState().contains(pyatspi.STATE_FOCUSED):
            return tab.name
    return None


def to_page(app, name):
    for _ in range(len(PAGES) + 1):
        if selected_page(app) == name:
            return
        keys("ctrl+Tab")
    check(False, "Ctrl+Tab never reached the page %s" % name)


def tab_round(app, count):
    """What a screen reader says of the controls that `count` presses of Tab reach."""
    names = []
    for _ in range(count):
        keys("Tab")
        names.append(spoken(focused(app)))
    return names


def window(app):
    # The listing page's tab is hidden and disabled, but the toolkit still lists it.
    tabs = [tab.name for tab in page_tabs(app) if tab.name != "Results"]
    check(tabs == PAGES, "the tabs are %s" % tabs)
    for page in PAGES:
        to_page(app, page)
        for node in showing(app):
            states = node.getState()
            if states.contains(pyatspi.STATE_FOCUSABLE) or node.getRole() == pyatspi.ROLE_PAGE_TAB:
                check(spoken(node).strip() != "", "on %s: a nameless %s" % (page, node.getRoleName()))

    # From the units selector, where the window opens, round the sizing page.
    to_page(app, "Plant Info")
    check(spoken(focused(app)) == PLANT_ORDER[0], "the sizing page starts at %s" % describe(focused(app)))
    order = [PLANT_ORDER[0]] + tab_round(app, len(PLANT_ORDER) - 1)
    check(order == PLANT_ORDER, "Tab on the sizing page: %s" % order)
    keys("Tab")
    check(spoken(focused(app)) == PLANT_ORDER[0], "Tab from the tabs goes to %s" % describe(focused(app)))

    # Ctrl+Tab from the units selector; the company page starts at its first box.
    to_page(app, "Company Details")
    check(spoken(focused(app)) == COMPANY_ORDER[0], "the company page starts at %s" % describe(focused(app)))
    order = [COMPANY_ORDER[0]] + tab_round(app, len(COMPANY_ORDER) - 1)
    check(order == COMPANY_ORDER, "Tab on the company page: %s" % order)

    to_page(app, "Plant Info")
    keys("alt+f")
    items = [item.name for node in showing(app) if node.getRole() == pyatspi.ROLE_POPUP_MENU
             for item in node if item is not None]
    check("Exit" in items and "Save as PDF…" in items, "Alt+F opened no File menu: %s" % items)
    keys("Escape", "Escape")


def schedule(app):
    check(selected_page(app) == "Schedule", "the file opened on %s" % selected_page(app))
    table = next((node for node in showing(app) if node.getRole() == pyatspi.ROLE_TABLE), None)
    check(table is not None and table.name == "Valve schedule", "the table is %s" % describe(table))
    if table is None:
        return
    # Into the table by Tab, to the cold pressure of the first valve by arrows.
    for _ in range(12):
        if describe(focused(app)).startswith("table"):
            break
        keys("Tab")
    check(describe(focused(app)).startswith("table"), "Tab never reached the table")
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

#!/usr/bin/python3
"""Reads the includes of the sources under src/ and fails on a loop or on a
forbidden include.
A unit is a header with its source file (x.h and x.cpp); a unit depends on the
units its two files include. A loop is a set of units that reach one another.
The model's folders (round, game, prize) include nothing of app/ and no widget
header (one that includes a Qt widget header); the teacher's window includes
nothing of app/; platform/, the toolkit's stand-ins and the folder rules that
all the others use, includes nothing of the model, the sound or the windows.
Usage: include_rules.py SRC_FOLDER"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
MODEL_FOLDERS = ("round", "game", "prize")
NO_APP_FOLDERS = MODEL_FOLDERS + ("teacher",)
GROUND_FOLDER = "platform"
ABOVE_GROUND = MODEL_FOLDERS + ("app", "sound", "settings", "help", "teacher")
WIDGET_HEADERS = re.compile(r"^Q(Widget|Dialog|AbstractButton|PushButton|Label|ComboBox|MainWindow|Frame|Menu|"
                            r"ScrollBar|LineEdit|PlainTextEdit|ListView|Application)$")


def read_units(src):
    units = {}
    qt = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        unit = path.relative_to(src).with_suffix("").as_posix()
        text = path.read_text(encoding="utf-8", errors="replace")
        for kind, name in INCLUDE.findall(text):
            if kind == '"' and (src / name).is_file():
                target = pathlib.PurePosixPath(name).with_suffix("").as_posix()
                if target != unit:
                    units.setdefault(unit, {}).setdefault(target, []).append(path.relative_to(src).as_posix())
            elif kind == "<" and path.suffix == ".h":
                qt.setdefault(unit, set()).add(name)
        units.setdefault(unit, {})
    return units, qt


def loops(units):
    """Strongly connected sets of more than one unit (Tarjan)."""
    index, low, stack, on, found, counter = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in units.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(units):
        if v not in index:
            visit(v)
    return found


def widget_units(units, qt):
    return {u for u, names in qt.items() if any(WIDGET_HEADERS.match(n) for n in names)}


def problems(src):
    units, qt = read_units(pathlib.Path(src))
    found = ["include loop: " + " -> ".join(group) for group in loops(units)]
    widgets = widget_units(units, qt)
    for unit, targets in sorted(units.items()):
        folder = unit.split("/")[0]
        for target, files in sorted(targets.items()):
            if folder in NO_APP_FOLDERS and target.startswith("app/"):
                found.append(f"{files[0]} includes app/: {target}.h")
            elif folder in MODEL_FOLDERS and target in widgets:
                found.append(f"{files[0]} includes a widget header: {target}.h")
            elif folder == GROUND_FOLDER and target.split("/")[0] in ABOVE_GROUND:
                found.append(f"{files[0]} includes what uses it: {target}.h")
        if folder in MODEL_FOLDERS and unit in widgets:
            found.append(f"{unit}.h is a widget header in a model folder")
    return found


def main():
    found = problems(sys.argv[1])
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

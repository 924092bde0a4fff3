"""The include rules of src/: no loop, the round's model apart from the widgets, and platform/ beneath
what uses it."""

import os
import shutil
import sys
import tempfile

ROOT = os.environ.get("SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import include_rules  # noqa: E402
from runner import run  # noqa: E402


def tree(files):
    """A source folder holding these files (path: text)."""
    folder = tempfile.mkdtemp()
    for path, text in files.items():
        full = os.path.join(folder, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return folder


def test_the_sources_keep_the_rules():
    found = include_rules.problems(os.path.join(ROOT, "src"))
    assert found == [], "\n".join(found)


def test_each_broken_rule_is_named():
    widget = '#pragma once\n#include <QWidget>\nclass Card : public QWidget {};\n'
    cases = [
        ("two headers", {"a/x.h": '#include "a/y.h"\n', "a/y.h": '#include "a/x.h"\n'},
         ["include loop: a/x -> a/y"]),
        ("through a source file", {"a/x.h": "", "a/x.cpp": '#include "a/x.h"\n#include "b/y.h"\n',
                                   "b/y.h": "", "b/y.cpp": '#include "a/x.h"\n'},
         ["include loop: a/x -> b/y"]),
        ("the model includes app/", {"app/board.h": "", "game/deal.cpp": '#include "app/board.h"\n'},
         ["game/deal.cpp includes app/: app/board.h"]),
        ("the teacher includes app/", {"app/board.h": "", "teacher/w.cpp": '#include "app/board.h"\n'},
         ["teacher/w.cpp includes app/: app/board.h"]),
        ("the model includes a widget header",
         {"platform/card.h": widget, "prize/show.cpp": '#include "platform/card.h"\n'},
         ["prize/show.cpp includes a widget header: platform/card.h"]),
        ("a widget in the model", {"round/card.h": widget}, ["round/card.h is a widget header in a model folder"]),
        ("the platform includes the round", {"round/lessons.h": "", "platform/folders.cpp": '#include "round/lessons.h"\n'},
         ["platform/folders.cpp includes what uses it: round/lessons.h"]),
        ("the platform includes the options", {"settings/ini.h": "", "platform/x.h": '#include "settings/ini.h"\n'},
         ["platform/x.h includes what uses it: settings/ini.h"]),
        ("allowed", {"app/board.h": '#include "round/r.h"\n#include <QWidget>\n', "round/r.h": '#include <QRect>\n'
                     '#include "platform/order.h"\n', "platform/order.h": "", "platform/list.cpp": '#include "platform/order.h"\n',
                     "help/h.cpp": '#include "app/board.h"\n', "round/r.cpp": '#include "round/r.h"\n'}, []),
    ]
    for name, files, expected in cases:
        folder = tree(files)
        try:
            found = include_rules.problems(folder)
        finally:
            shutil.rmtree(folder)
        assert found == expected, f"{name}: {found}"


if __name__ == "__main__":
    run(dict(globals()))

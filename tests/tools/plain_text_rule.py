#!/usr/bin/python3
"""Fails where a label, message box, input dialog or tooltip of src/ could take
its text as rich text: Qt's automatic detection would follow an <img> named by a
stranger. Such widgets are made through platform/plain_text, which sets them to
plain text before any text arrives; a tooltip is plainToolTip's or a literal of
our own.
Usage: plain_text_rule.py SRC_FOLDER"""
import pathlib
import re
import sys

HELPER = "platform/plain_text.cpp"
RULES = [
    (re.compile(r"\bnew\s+QLabel\s*\("), "a label made without plainLabel"),
    (re.compile(r"\bQLabel\s+\w+\s*[({]"), "a label made without plainLabel"),
    (re.compile(r"\bQMessageBox::(warning|information|critical|question|about)\s*\("),
     "a message box's static call (detects rich text)"),
    (re.compile(r"\bQInputDialog::get\w+\s*\("), "an input dialog's static call (detects rich text)"),
    (re.compile(r"\bsetInformativeText\s*\("), "an informative text (its label detects rich text)"),
    (re.compile(r"\bsetTextFormat\s*\(\s*Qt::(RichText|AutoText)"), "a text format that takes rich text"),
    (re.compile(r"\bsetHtml\s*\("), "an HTML text"),
    (re.compile(r"\bQToolTip::showText\s*\((?![^;]*QStringLiteral\(\"[^\"]*\"\)\s*,)"),
     "a tooltip shown from a text not our own"),
]
# A message box made as an object is made plain before its text arrives.
MESSAGE_BOX = re.compile(r"\bQMessageBox\s+(\w+)\s*\(|make_unique<QMessageBox>")
# A literal of our own, or a constant of our own (kName), needs nothing.
TOOLTIP = re.compile(r"\bsetToolTip\s*\(\s*(?!plainToolTip\()(?!QStringLiteral\(\"[^\"]*\"\)\s*\))"
                     r"(?!QString::fromUtf8\(k[A-Z]\w*\)\s*\))")
TOOLTIP_ROLE = re.compile(r"case\s+Qt::ToolTipRole")
NEXT_CASE = re.compile(r"\bcase\b|\bdefault\s*:")


def problems(src):
    found = []
    for path in sorted(pathlib.Path(src).rglob("*.cpp")):
        name = path.relative_to(src).as_posix()
        if name == HELPER:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.split("\n"), 1):
            for rule, why in RULES:
                if rule.search(line):
                    found.append(f"{name}:{number}: {why}")
            if TOOLTIP.search(line):
                found.append(f"{name}:{number}: a tooltip neither plainToolTip nor a literal")
        for match in MESSAGE_BOX.finditer(text):
            following = text[match.end():match.end() + 400]
            if "makePlain(" not in following:
                number = text.count("\n", 0, match.start()) + 1
                found.append(f"{name}:{number}: a message box not made plain")
        for match in TOOLTIP_ROLE.finditer(text):
            body = text[match.end():]
            if (following_case := NEXT_CASE.search(body)):
                body = body[:following_case.start()]
            if "plainToolTip(" not in body:
                number = text.count("\n", 0, match.start()) + 1
                found.append(f"{name}:{number}: a tooltip role without plainToolTip")
    return found


def main():
    found = problems(pathlib.Path(sys.argv[1]))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

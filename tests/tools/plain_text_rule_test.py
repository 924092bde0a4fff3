"""Labels, message boxes, input dialogs and tooltips of src/ never take rich text: the sources keep the rule,
and each way of breaking it is named."""

import os
import shutil
import sys
import tempfile

ROOT = os.environ.get("SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import plain_text_rule  # noqa: E402
from runner import run  # noqa: E402


def found_in(source):
    folder = tempfile.mkdtemp()
    try:
        os.makedirs(os.path.join(folder, "teacher"))
        with open(os.path.join(folder, "teacher", "w.cpp"), "w", encoding="utf-8") as f:
            f.write(source)
        return plain_text_rule.problems(folder)
    finally:
        shutil.rmtree(folder)


def test_the_sources_keep_the_rule():
    found = plain_text_rule.problems(os.path.join(ROOT, "src"))
    assert found == [], "\n".join(found)


def test_each_way_in_for_rich_text_is_named():
    cases = [
        ("a new label", 'auto *l = new QLabel(name, this);', "a label made without plainLabel"),
        ("a label on the stack", 'QLabel heading(name);', "a label made without plainLabel"),
        ("a static warning", 'QMessageBox::warning(this, t, name);', "a message box's static call"),
        ("a static question", 'if (QMessageBox::question(this, t, name) == QMessageBox::Yes) {}',
         "a message box's static call"),
        ("an input dialog", 'QInputDialog::getText(this, t, name, QLineEdit::Normal, s, &ok);',
         "an input dialog's static call"),
        ("an informative text", 'box.setInformativeText(name);', "an informative text"),
        ("rich text asked for", 'label->setTextFormat(Qt::RichText);', "a text format that takes rich text"),
        ("automatic text asked for", 'label->setTextFormat(Qt::AutoText);', "a text format that takes rich text"),
        ("a tooltip from a name", 'item->setToolTip(name);', "a tooltip neither plainToolTip nor a literal"),
        ("a tooltip with a name in it", 'item->setToolTip(QStringLiteral("%1 c\'è").arg(name));',
         "a tooltip neither plainToolTip nor a literal"),
        ("a tooltip from a text made at run time", 'link->setToolTip(QString::fromUtf8(name));',
         "a tooltip neither plainToolTip nor a literal"),
        ("a tooltip shown from a name", 'QToolTip::showText(pos, name, view);', "a tooltip shown from a text"),
        ("a message box left to detection", 'QMessageBox box(QMessageBox::Warning, t, name);\nbox.exec();',
         "a message box not made plain"),
        ("a tooltip role", 'switch (role) {\ncase Qt::ToolTipRole:\n    return name;\ndefault:\n    return {};\n}',
         "a tooltip role without plainToolTip"),
    ]
    for name, source, expected in cases:
        found = found_in(source)
        assert len(found) == 1 and expected in found[0], f"{name}: {found}"


def test_the_plain_ways_pass():
    source = "\n".join([
        'auto *l = plainLabel(name, this);',
        'plainWarning(this, t, name);',
        'item->setToolTip(plainToolTip(name));',
        'button->setToolTip(QStringLiteral("Avvia"));',
        'link->setToolTip(QString::fromUtf8(kMailTip));',
        'QToolTip::showText(pos, QStringLiteral("Ascolta la parola"), view);',
        'QMessageBox box(QMessageBox::Question, t, QString(), QMessageBox::NoButton, this);',
        'makePlain(box);',
        'box.setText(name);',
        'switch (role) {',
        'case Qt::ToolTipRole:',
        '    return plainToolTip(name);',
        'default:',
        '    return {};',
        '}',
    ])
    assert found_in(source) == []


if __name__ == "__main__":
    run(dict(globals()))

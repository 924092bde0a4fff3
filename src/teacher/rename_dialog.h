#pragma once
#include "game/words.h"

#include <QDialog>
#include <functional>

class WordEditor;

// A word's new spelling or split; rename: stores it, true when done.
class RenameDialog : public QDialog
{
    Q_OBJECT
public:
    RenameDialog(const Syllables &current, std::function<bool(const Syllables &)> rename, QWidget *parent = nullptr);

private:
    WordEditor *m_word;
};

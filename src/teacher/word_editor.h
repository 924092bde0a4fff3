#pragma once
#include "game/words.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

// The word typed by the teacher and its split into the two syllables of the
// half-cards: proposed by Italian spelling, moved by the arrows.
class WordEditor : public QWidget
{
    Q_OBJECT
public:
    explicit WordEditor(QWidget *parent = nullptr);

    // Shows a word with its split, as for a rename.
    void setSyllables(const Syllables &syllables);
    // The split chosen; nothing while the word is not valid or not split.
    std::optional<Syllables> syllables() const;
    // Why there is no split, in Italian; empty when there is one.
    QString problem() const;

signals:
    void changed();

private:
    void wordEdited();
    void moveSplit(int step);
    void showSplit();
    // Italian spelling finds a single syllable in the word (SCI, TÈ): no split makes sense.
    bool oneSyllable() const;
    bool splittable() const;

    QLineEdit *m_edit;
    QLabel *m_split;
    QToolButton *m_earlier;
    QToolButton *m_later;
    QLabel *m_problem;
    QString m_word;
    // Letters of the first syllable; 0 while there is no split.
    int m_cut = 0;
    QString m_why;
};

#pragma once
#include <QString>

// Lessons a killed rename left under their hidden names (see aside_names.h).

// Held by a change that sets lessons aside in a words folder, for as long as
// it runs, so that no start mistakes them for abandoned ones.
class LessonChangeLock
{
public:
    explicit LessonChangeLock(const QString &wordsFolder);
    ~LessonChangeLock();
    LessonChangeLock(const LessonChangeLock &) = delete;
    LessonChangeLock &operator=(const LessonChangeLock &) = delete;

private:
    int m_descriptor = -1;
};

// Brings every lesson left aside in the words folder back under its name, or
// the first free "NAME (2)"-style one; nothing is replaced or deleted. Does
// nothing while another program changes the folder's lessons.
void restoreAsideLessons(const QString &wordsFolder);

/*
 * Formats the Italian messages the teacher's window shows about deleting a lesson, an empty lesson
 * and where a new word will go; each function only puts its arguments into text.
 */
#include "teacher/lesson_texts.h"

namespace LessonTexts {

QString deleteQuestion(const QString &lesson, int words)
{
    // An empty lesson gets its own question; otherwise one word takes the singular and more take
    // the count.
    if (words == 0)
        return QStringLiteral("Eliminare la lezione %1?\nÈ vuota: nessuna parola sarà spostata o cancellata.")
            .arg(lesson);
    const QString which = words == 1 ? QStringLiteral("La sua parola tornerà")
                                     : QStringLiteral("Le sue %1 parole torneranno").arg(words);
    return QStringLiteral("Eliminare la lezione %1?\n%2 fuori dalle lezioni, nella cartella delle parole: "
                          "nessuna parola sarà cancellata.")
        .arg(lesson, which);
}

QString emptyLessonHint(const QString &lesson)
{
    return QStringLiteral("La lezione «%1» è vuota. Per riempirla:\n\n"
                          "• trascina le carte, da «Tutte le parole» o da un'altra lezione, sul suo nome "
                          "nell'elenco delle lezioni;\n"
                          "• oppure scegli una carta e usa «Sposta nella lezione…» (Ctrl+L, o il menu della carta);\n"
                          "• oppure, con questa lezione mostrata, premi «Aggiungi una parola…»: la parola nuova "
                          "andrà qui.")
        .arg(lesson);
}

QString newWordDestination(const QString &lesson)
{
    // An empty lesson means "Tutte le parole" is shown, so the word goes outside the lessons.
    if (lesson.isEmpty())
        return QStringLiteral("La parola andrà nella cartella delle parole, fuori dalle lezioni.");
    return QStringLiteral("La parola andrà nella lezione «%1».").arg(lesson);
}

}

/*
 * Builds the Italian confirmation shown before an existing word is overwritten: a first line
 * naming the word, then a question that says whether its voice goes too.
 */
#include "teacher/replace_question.h"

QString replaceQuestion(const QString &word, ReplacedVoice voice)
{
    const QString already = QStringLiteral("La parola %1 è già nella raccolta.\n").arg(word);
    switch (voice) {
    case ReplacedVoice::Replaced:
        return already + QStringLiteral("Vuoi sostituire la sua immagine e la sua voce?");
    case ReplacedVoice::Kept:
        return already + QStringLiteral("Vuoi sostituire la sua immagine? La sua voce resta quella di prima.");
    case ReplacedVoice::None:
        break;
    }
    return already + QStringLiteral("Vuoi sostituire la sua immagine?");
}

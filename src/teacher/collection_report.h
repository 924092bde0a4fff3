#pragma once
#include "game/words.h"

#include <QList>
#include <QString>
#include <optional>

// What the teacher's window lists: the collection as the game reads it, with
// the collection checker's remarks.

// kind: "nome", "lettura", "esterno", "quadrata", "angoli", "registrazione",
// "suono" (a recording the game cannot play), "orfana", "complimenti", "formato".
// message: Italian, for the teacher.
struct CardRemark
{
    QString kind;
    QString message;
};

struct CollectionCard
{
    // The file name as listed.
    QString pictureName;
    // The whole word in capitals.
    QString word;
    // By the separator; nothing for a name that does not split.
    std::optional<Syllables> syllables;
    // The recording the game would speak, empty when there is none.
    QString recordingName;
    QList<CardRemark> remarks;
};

struct CollectionReport
{
    // In the game's listing order.
    QList<CollectionCard> cards;
    // Recordings no picture speaks, a missing or unplayable COMPLIMENTI.WAV,
    // pictures in a format the game does not read; each message names its file.
    QList<CardRemark> folderRemarks;
    // The praise's recording as listed, empty when there is none.
    QString praiseName;
};

// Whether the card has a recording the game can play.
bool recordingPlayable(const CollectionCard &card);

CollectionReport readCollection(const QString &folder, const QString &separator);

// One card afresh (after a change), by the same rules.
CollectionCard readCard(const QString &folder, const QString &pictureName, const QString &separator);

#pragma once
#include "game/words.h"
#include "platform/picture_integrity.h"
#include "teacher/stored_picture.h"

#include <QImage>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// What the teacher's window lists: the collection as the game reads it, with
// the collection checker's remarks.

// kind: "nome", "lettura", "danneggiato" (the file does not hold the whole
// picture), "scansioni" (a JPEG of too many scans), "note" (a PNG carrying
// too many notes), "esterno", "quadrata",
// "angoli", "registrazione",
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
    // False while its picture waits to be looked at: its picture's remarks are still to come.
    bool pictureLooked = true;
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
    // Every recording in the folder, as listed.
    QStringList recordings;
    // Every recording of each lesson listed, by lesson.
    QHash<QString, QStringList> lessonRecordings;
};

// What the remarks need of a picture: whether the game can show it, its size,
// and its pixels when it is drawn by the key-colour rule (opaque); null pixels
// for a metafile, an SVG or a picture with transparent parts of its own.
struct PictureLook
{
    bool readable = false;
    SvgCheck svg;
    QSize size;
    QImage opaque;
    PictureFault fault = PictureFault::None;
};

// The picture file looked at; safe on any thread, so that large photos can be
// looked at away from the window.
PictureLook lookAtPicture(const QString &path);

// Whether pictures larger than a few hundred kilobytes (phone photos) are
// looked at while the collection is read, or left for later (their cards'
// pictureLooked false).
enum class LargePictures { LookNow, LookLater };

// Whether the card has a recording the game can play.
bool recordingPlayable(const CollectionCard &card);

CollectionReport readCollection(const QString &folder, const QString &separator,
                                LargePictures large = LargePictures::LookNow);

// The cards of the lessons named ("" for the folder itself), one after the
// other, a lesson's named "LESSON/NAME" and speaking by its lesson's recording
// or else by the folder's own; the remarks of each folder listed, a lesson's
// naming it.
CollectionReport readLessons(const QString &folder, const QStringList &lessons, const QString &separator,
                             LargePictures large = LargePictures::LookNow);

// The report's card of that row with its picture's remarks, once it was looked at.
CollectionCard lookedCard(const QString &folder, const CollectionReport &report, qsizetype row,
                          const QString &separator, const PictureLook &look);

// One card afresh (after a change), by the same rules.
CollectionCard readCard(const QString &folder, const QString &pictureName, const QString &separator);

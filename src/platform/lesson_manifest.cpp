/*
 * Writes and reads the JSON manifest of a lesson file. manifestJson turns a LessonFileContents
 * into one object holding the format number, the lesson name, the program version and one entry
 * per file, with the stored-name bytes in Base64 and the SHA-256 as text. parseManifest reverses
 * it: it checks the root's shape and format, the lesson name and the file count, then passes each
 * array element to parseEntry and refuses names that differ only in case. Every refusal is an
 * Italian message returned in the variant in place of the contents.
 */
#include "platform/lesson_manifest.h"
#include "platform/file_names.h"
#include "platform/lesson_entry_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {
// Writer and reader share these Italian keys. A manifest that spells any of them differently is
// refused as malformed.
const QString FormatKey = QStringLiteral("formato");
const QString LessonKey = QStringLiteral("lezione");
const QString ProgramKey = QStringLiteral("programma");
const QString FilesKey = QStringLiteral("file");
const QString NameKey = QStringLiteral("nome");
const QString BytesKey = QStringLiteral("byte");
const QString SizeKey = QStringLiteral("dimensione");
const QString HashKey = QStringLiteral("sha256");

// One message covers every shape fault, so the user is not told which check failed.
QString malformed()
{
    return QStringLiteral("L'elenco dei file contenuto nella lezione è danneggiato.");
}

// The hash must be exactly 64 lower-case hex digits, anchored at both ends, so upper-case digits
// or surrounding spaces make the entry malformed.
bool isSha256Hex(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(text).hasMatch();
}

// Checks one array element in three stages: the JSON types first, then the decoding, then the
// collection's rules on the name and size. A non-object element turns into an empty object and
// fails the first stage. The name-rule message cuts the name to 80 characters because a refused
// name can be of any length.
std::variant<LessonFileEntry, QString> parseEntry(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue size = object.value(SizeKey);
    if (!object.value(NameKey).isString() || !object.value(BytesKey).isString() || !size.isDouble()
        || !object.value(HashKey).isString())
        return malformed();
    LessonFileEntry entry;
    entry.name = object.value(NameKey).toString();
    // toLatin1 is enough because Base64 text is ASCII. A character outside Latin-1 turns into '?',
    // which makes the aborting decode fail.
    const auto stored = QByteArray::fromBase64Encoding(object.value(BytesKey).toString().toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    const double bytes = size.toDouble();
    // JSON numbers are doubles, so the size must survive a round trip through qint64. For example,
    // 12.5 becomes 12, no longer matches, and is refused, while -1 fails the sign test.
    if (!stored || bytes < 0 || bytes != double(qint64(bytes)) || !isSha256Hex(object.value(HashKey).toString()))
        return malformed();
    entry.storedName = *stored;
    entry.size = qint64(bytes);
    entry.sha256 = object.value(HashKey).toString().toLatin1();
    // The name must follow the lesson-file naming rule, and its stored bytes must spell that same
    // name in UTF-8 or Windows-1252, so the two fields cannot disagree.
    if (!lessonFileKind(entry.name) || !isSpellingOf(entry.storedName, entry.name))
        return QStringLiteral("La lezione contiene un file dal nome non ammesso: «%1».").arg(entry.name.left(80));
    if (entry.size > kMaxCollectionFileBytes)
        return QStringLiteral("Il file %1 è troppo grande per la raccolta.").arg(entry.name);
    return entry;
}
}

// Entries are written in the order of contents.files. The size goes out as a double, which is
// exact for sizes up to 2^53.
QByteArray manifestJson(const LessonFileContents &contents)
{
    QJsonArray files;
    for (const LessonFileEntry &entry : contents.files)
        files.append(QJsonObject{{NameKey, entry.name},
                                 {BytesKey, QString::fromLatin1(entry.storedName.toBase64())},
                                 {SizeKey, double(entry.size)},
                                 {HashKey, QString::fromLatin1(entry.sha256)}});
    return QJsonDocument(QJsonObject{{FormatKey, ManifestFormat},
                                     {LessonKey, contents.lessonName},
                                     {ProgramKey, contents.programVersion},
                                     {FilesKey, files}})
        .toJson();
}

// Checks stop at the first failure, in this order: JSON parse, root shape, format, lesson name,
// file count, then each entry in array order.
std::variant<LessonFileContents, QString> parseManifest(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return malformed();
    const QJsonObject root = document.object();
    const QJsonValue format = root.value(FormatKey);
    if (!format.isDouble() || !root.value(LessonKey).isString() || !root.value(ProgramKey).isString()
        || !root.value(FilesKey).isArray())
        return malformed();
    // Any other format number, such as 2, gets this message instead of the malformed one. A value
    // of 1.0 compares equal to 1 and is accepted.
    if (format.toDouble() != ManifestFormat)
        return QStringLiteral("La lezione è stata scritta da una versione più recente di Bolmarindo: aggiorna il "
                              "programma per aprirla.");
    LessonFileContents contents;
    contents.lessonName = root.value(LessonKey).toString();
    // The program version is not checked, only cut to MaxNameBytes characters.
    contents.programVersion = root.value(ProgramKey).toString().left(MaxNameBytes);
    if (!isLessonName(contents.lessonName))
        return QStringLiteral("Il nome della lezione non è ammesso.");
    const QJsonArray files = root.value(FilesKey).toArray();
    // The array is counted before any entry is parsed, so an oversized list is refused without
    // parsing its elements.
    if (files.size() > MaxLessonFiles)
        return QStringLiteral("La lezione contiene troppi file (al massimo %1).").arg(MaxLessonFiles);
    // Names are kept in lower case, so GATTO.wav followed by gatto.wav is refused as the same file
    // twice.
    QSet<QString> seen;
    for (const QJsonValue &value : files) {
        auto entry = parseEntry(value);
        if (const QString *refusal = std::get_if<QString>(&entry))
            return *refusal;
        LessonFileEntry &file = std::get<LessonFileEntry>(entry);
        if (seen.contains(file.name.toLower()))
            return QStringLiteral("La lezione contiene due volte il file %1.").arg(file.name);
        seen.insert(file.name.toLower());
        contents.files.push_back(std::move(file));
    }
    return contents;
}

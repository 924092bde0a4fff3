/*
 * Reads, checks, exports and imports lesson files: zip archives holding a manifest and the
 * pictures and recordings it lists. scanLessonFile is the one checking path. It refuses bad names,
 * duplicates, oversized entries and files the manifest does not account for, then reads each
 * listed file, checks its size, SHA-256 and content, and hands it to a FileTaker. readLessonFile
 * and openLessonFile pass a taker that keeps nothing. importLessonFile's taker writes each file
 * into a staging folder, moved into the words folder only after every check passed.
 * writeLessonFile gathers files with filesToExport, writes the archive under a hidden temporary
 * name and renames it onto the target.
 */
#include "platform/lesson_archive.h"
#include "platform/app_info.h"
#include "platform/file_list.h"
#include "platform/file_names.h"
#include "platform/lesson_entry_rules.h"
#include "platform/lesson_folders.h"
#include "platform/lesson_manifest.h"
#include "platform/picture_loader.h"
#include "platform/sha256.h"
#include "platform/staging_folder.h"
#include "platform/zip_reader.h"
#include "platform/recording_lookup.h"
#include "platform/recording_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <functional>
#include <zip.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Imports are staged in hidden ".bolmarindo-importazione-XXXXXX" folders inside the words folder.
constexpr char ImportStagingName[] = "bolmarindo-importazione";
// The mode of every written file; shifted into the external attributes, also the mode of exported
// entries.
constexpr mode_t NewFileMode = 0644;
// Formats already compressed: deflating them again costs time and saves nothing.
const QStringList StoredExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                   QStringLiteral("gif"), QStringLiteral("webp")};

// Given each checked file of a lesson file with its bytes; a message stops the reading.
using FileTaker = std::function<QString(const LessonFileEntry &, const QByteArray &)>;

// The taker of a scan that keeps nothing: an empty message lets the scan go on.
QString takeNothing(const LessonFileEntry &, const QByteArray &)
{
    return {};
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The refusals of a file as a whole do not name it: the message around them does, once.
QString unreadable()
{
    return QStringLiteral("Il file di lezione è danneggiato, incompleto o non più leggibile (forse era su una "
                          "chiavetta che è stata tolta).");
}

const QString NotALesson = QStringLiteral("Questo non è un file di lezione di Bolmarindo.");

// The name is cut to 80 characters so that a long name does not swamp the message.
QString nameRefused(const QString &name)
{
    return QStringLiteral("La lezione contiene un file dal nome non ammesso: «%1».").arg(name.left(80));
}

QString tooLarge(const QString &name)
{
    return QStringLiteral("Il file %1 della lezione è troppo grande per la raccolta (al massimo %2 MB).")
        .arg(name)
        .arg(kMaxCollectionFileBytes / (1024 * 1024));
}

QString notMatching(const QString &name)
{
    return QStringLiteral("Il file %1 non corrisponde a quanto registrato nella lezione: è stato alterato o "
                          "danneggiato.")
        .arg(name);
}

// What a failed system call while writing means to the teacher.
QString writeFailure(int error, const QString &folder)
{
    // Disk-full and permission errors get plain sentences; any other errno is shown with the
    // system's text. Export reuses this text by replacing its closing words.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("Il disco è pieno: la lezione non è stata aggiunta.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Non si può scrivere nella cartella %1: la lezione non è stata aggiunta.")
            .arg(shown(folder));
    default:
        return QStringLiteral("Non si è riusciti a scrivere nella cartella %1 (%2): la lezione non è stata "
                              "aggiunta.")
            .arg(shown(folder), QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Stateless decoding flags any invalid byte, and unlike decodeFileName no Windows-1252 reading is
// tried, so such a name is refused.
std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// Why an archive entry's name is refused before anything of it is read; empty when it is a collection file.
QString entryNameRefusal(const ZipReader::Entry &entry, const std::optional<QString> &name)
{
    // A name that is not UTF-8 is shown as its raw bytes read as Latin-1.
    if (!name)
        return nameRefused(QString::fromLatin1(entry.rawName));
    const QStringList parts = name->split(u'/');
    // Both separators are checked, so "a\..\b" is refused as well as "../b" and "/etc".
    if (name->startsWith(u'/') || name->startsWith(u'\\') || parts.contains(QStringLiteral(".."))
        || name->split(u'\\').contains(QStringLiteral("..")))
        return QStringLiteral("La lezione contiene un file che punta fuori dalla sua cartella (%1): non è sicura.")
            .arg(name->left(80));
    if (entry.notAFile)
        return QStringLiteral("La lezione contiene «%1», che non è un file (una cartella, un collegamento o un "
                              "dispositivo).")
            .arg(name->left(80));
    // Only the manifest and names lessonFileKind knows get through; scanLessonFile later
    // dereferences lessonFileKind on that ground.
    if (*name != QString::fromLatin1(ManifestName) && !lessonFileKind(*name))
        return nameRefused(*name);
    return {};
}

// The checked contents of a lesson file, opened in zip; each of its files is read, checked and handed to
// take in turn.
std::variant<LessonFileContents, QString> scanLessonFile(ZipReader &zip, const QString &path, const FileTaker &take)
{
    // The manifest besides the files.
    switch (zip.open(QFile::encodeName(path), MaxLessonFiles + 1)) {
    case ZipReader::OpenResult::Opened:
        break;
    case ZipReader::OpenResult::TooManyEntries:
        return QStringLiteral("La lezione contiene troppi file (al massimo %1).").arg(MaxLessonFiles);
    case ZipReader::OpenResult::Missing:
        return QStringLiteral("Il file non c'è o non si può leggere.");
    case ZipReader::OpenResult::NotRegular:
        return QStringLiteral("Non è un file, ma una cartella o un dispositivo.");
    case ZipReader::OpenResult::NotZip:
        // A copy that never got its bytes, as a download or a stick pulled out too soon leaves it.
        if (QFileInfo(path).size() == 0)
            return QStringLiteral("Il file è vuoto: la copia forse non è finita ed è incompleta. Copialo di nuovo "
                                  "da dove viene.");
        return NotALesson;
    case ZipReader::OpenResult::Damaged:
        return unreadable();
    }
    // An archive of other things (holiday photos) is no lesson, whatever its files are named.
    bool hasManifest = false;
    // The first pass only looks for the manifest by its raw bytes and stops when it finds it. An
    // entry that cannot be read makes the whole file unreadable.
    for (qint64 index = 0; index < zip.count() && !hasManifest; ++index) {
        const std::optional<ZipReader::Entry> entry = zip.entry(index);
        if (!entry)
            return unreadable();
        hasManifest = entry->rawName == ManifestName;
    }
    if (!hasManifest)
        return NotALesson + QStringLiteral(" È un archivio zip, ma manca l'elenco dei file di una lezione.");

    // indexOf and declaredSize are keyed by exact name and hold every file but the manifest. seen
    // holds lowercased names, so "Cane.gif" and "cane.GIF" count as one file twice.
    QHash<QString, qint64> indexOf;
    QHash<QString, qint64> declaredSize;
    QSet<QString> seen;
    std::optional<qint64> manifestIndex;
    qint64 total = 0;
    for (qint64 index = 0; index < zip.count(); ++index) {
        const std::optional<ZipReader::Entry> entry = zip.entry(index);
        if (!entry)
            return unreadable();
        const std::optional<QString> name = strictUtf8(entry->rawName);
        if (const QString refusal = entryNameRefusal(*entry, name); !refusal.isEmpty())
            return refusal;
        if (seen.contains(name->toLower()))
            return QStringLiteral("La lezione contiene due volte il file %1.").arg(*name);
        seen.insert(name->toLower());
        if (*name == QString::fromLatin1(ManifestName)) {
            manifestIndex = index;
            continue;
        }
        // Declared sizes come from the archive's directory and are checked before anything is
        // inflated; the real size is checked again when the file is read.
        if (entry->declaredSize > kMaxCollectionFileBytes)
            return tooLarge(*name);
        // A recording beyond its size limit is refused before it is inflated.
        if (*lessonFileKind(*name) == LessonFileKind::Recording && entry->declaredSize > MaxRecordingBytes)
            return recordingRefusal(RecordingCheck{RecordingFault::TooLarge}, *name);
        // The running total refuses, for instance, many files each under the per-file limit whose
        // sum passes MaxLessonBytes.
        total += entry->declaredSize;
        if (total > MaxLessonBytes)
            return QStringLiteral("La lezione è troppo grande per la raccolta.");
        indexOf.insert(*name, index);
        declaredSize.insert(*name, entry->declaredSize);
    }
    QByteArray bytes;
    // The manifest is read whole into bytes, capped at MaxManifestBytes.
    switch (zip.read(*manifestIndex, MaxManifestBytes, &bytes)) {
    case ZipReader::ReadFault::None:
        break;
    case ZipReader::ReadFault::TooLarge:
        return QStringLiteral("L'elenco dei file della lezione è troppo grande.");
    case ZipReader::ReadFault::Damaged:
        return unreadable();
    }
    auto parsed = parseManifest(bytes);
    if (const QString *refusal = std::get_if<QString>(&parsed))
        return *refusal;
    LessonFileContents contents = std::get<LessonFileContents>(std::move(parsed));
    QSet<QString> listed;
    // Each listed file must be present under its exact name with the size the archive declares.
    // The next loop refuses files present but unlisted, so the archive holds exactly the listed
    // files and the manifest.
    for (const LessonFileEntry &file : contents.files) {
        if (!indexOf.contains(file.name))
            return QStringLiteral("Nella lezione manca il file %1, che il suo elenco nomina.").arg(file.name);
        if (declaredSize.value(file.name) != file.size)
            return notMatching(file.name);
        listed.insert(file.name);
    }
    for (auto found = indexOf.cbegin(); found != indexOf.cend(); ++found)
        if (!listed.contains(found.key()))
            return QStringLiteral("La lezione contiene il file %1, che il suo elenco non nomina.").arg(found.key());

    for (const LessonFileEntry &file : contents.files) {
        // Each read is capped at the manifest's size, so an entry that inflates beyond it stops
        // with TooLarge rather than filling memory.
        switch (zip.read(indexOf.value(file.name), file.size, &bytes)) {
        case ZipReader::ReadFault::None:
            break;
        case ZipReader::ReadFault::TooLarge:
            return QStringLiteral("Il file %1 della lezione si espande oltre la misura dichiarata: la lezione non è "
                                  "sicura.")
                .arg(file.name);
        case ZipReader::ReadFault::Damaged:
            return unreadable();
        }
        // Size, hash and content checks all run before take, so a taker only ever sees files that
        // passed them.
        if (bytes.size() != file.size || sha256Hex(bytes) != file.sha256)
            return notMatching(file.name);
        // The kind is known here because the name check already refused every name lessonFileKind
        // does not know.
        if (*lessonFileKind(file.name) == LessonFileKind::Picture) {
            if (const QString refusal = pictureRefusal(bytes, file.name); !refusal.isEmpty())
                return refusal;
        } else if (const QString refusal = recordingRefusal(bytes, file.name); !refusal.isEmpty()) {
            return refusal;
        }
        if (const QString refusal = take(file, bytes); !refusal.isEmpty())
            return refusal;
    }
    return contents;
}

// Writes a whole file into a folder under a new name; errno on failure.
int writeNewFile(int folder, const QByteArray &name, const QByteArray &bytes)
{
    // O_EXCL makes any existing entry under the name fail with EEXIST, a link included, so nothing
    // is overwritten.
    const int descriptor = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                    NewFileMode);
    if (descriptor < 0)
        return errno;
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t written = ::write(descriptor, bytes.constData() + at, size_t(bytes.size() - at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno and is taken as a full disk.
            const int error = written < 0 ? errno : ENOSPC;
            ::close(descriptor);
            return error;
        }
        at += written;
    }
    // A full disk may show only when the data is written through.
    const int error = ::fsync(descriptor) != 0 ? errno : 0;
    ::close(descriptor);
    // Zero on success, so callers test the result as an error.
    return error;
}

// A file of a folder to export: its manifest entry and its path by the bytes of its name.
struct ExportedFile
{
    LessonFileEntry entry;
    // The bytes fileSystemPath found; they serve both to stat the file and as libzip's source, so
    // a Windows-1252 name is read as it is stored.
    QByteArray path;
};

// The pictures of the folders and the recordings of their words, the first folder's copy of a word winning.
// A recording of no word exported (the praise, a voice left behind) is no part of a lesson.
std::variant<std::vector<ExportedFile>, QString> filesToExport(const QStringList &folders)
{
    std::vector<ExportedFile> files;
    QSet<QString> pictured;
    QSet<QString> voiced;
    // Pictures are gathered over all folders before any recording, so a recording is kept only for
    // a word already pictured. When two folders both hold a picture and a recording of a word,
    // both of the first folder's files are exported.
    for (const char *pattern : {PicturePattern, RecordingPattern}) {
        const bool recordings = pattern == RecordingPattern;
        for (const QString &folder : folders) {
            FileList list{QString::fromLatin1(pattern)};
            list.setPath(folder);
            for (int i = 0; i < list.count(); ++i) {
                const QString name = list.item(i);
                const QString word = lessonFileWord(name);
                // A recording is dropped silently when its word has no picture or already has a
                // recording. A name lessonFileKind refuses stops the export.
                if (recordings && (!pictured.contains(word) || voiced.contains(word)))
                    continue;
                const std::optional<LessonFileKind> kind = lessonFileKind(name);
                if (!kind)
                    return QStringLiteral("Il file %1 ha un nome che una lezione non può contenere: rinominalo o "
                                          "toglilo dalla cartella, poi esporta di nuovo.")
                        .arg(name);
                // Pictures and recordings keep separate sets, so a word can bring one of each.
                QSet<QString> &taken = *kind == LessonFileKind::Picture ? pictured : voiced;
                if (taken.contains(word))
                    continue;
                taken.insert(word);
                ExportedFile file;
                file.path = fileSystemPath(list.fullPath(i));
                struct stat status;
                if (::stat(file.path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
                    return QStringLiteral("Il file %1 non si può leggere.").arg(name);
                if (status.st_size > kMaxCollectionFileBytes)
                    return tooLarge(name);
                file.entry.name = name;
                // storedName is the last part of the path as bytes, so an import writes the file
                // back under the same bytes.
                file.entry.storedName = file.path.mid(file.path.lastIndexOf('/') + 1);
                // Read here to hash and check it; the archive reads it again from path, taking
                // entry.size bytes.
                const std::optional<QByteArray> bytes = readListedFile(list.fullPath(i), kMaxCollectionFileBytes);
                if (!bytes)
                    return QStringLiteral("Il file %1 non si può leggere.").arg(name);
                // A file the import would refuse is told now, while the teacher can still mend it.
                const QString refusal = *kind == LessonFileKind::Picture ? pictureRefusal(*bytes, name)
                                                                         : recordingRefusal(*bytes, name);
                if (!refusal.isEmpty())
                    return refusal + QStringLiteral(" Toglilo dalla cartella o sostituiscilo, poi esporta di nuovo.");
                file.entry.size = bytes->size();
                file.entry.sha256 = sha256Hex(*bytes);
                files.push_back(std::move(file));
            }
        }
    }
    return files;
}

// Adds the files and the manifest to an archive being written; false when libzip refuses one.
bool addToArchive(zip_t *archive, const std::vector<ExportedFile> &files, const QByteArray &manifest)
{
    // Unix mode bits go in the upper 16 bits of the external attributes: an ordinary file with
    // NewFileMode.
    constexpr zip_uint32_t FileAttributes = (S_IFREG | NewFileMode) << 16;
    for (const ExportedFile &file : files) {
        zip_source_t *source = zip_source_file(archive, file.path.constData(), 0, file.entry.size);
        if (!source)
            return false;
        // On failure the source is freed here; once zip_file_add succeeds, libzip owns it.
        const zip_int64_t index = zip_file_add(archive, file.entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        const QString extension = QFileInfo(file.entry.name).suffix().toLower();
        // Formats already compressed are stored as they are; the rest are deflated.
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 StoredExtensions.contains(extension) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, FileAttributes);
    }
    zip_source_t *source = zip_source_buffer(archive, manifest.constData(), zip_uint64_t(manifest.size()), 0);
    if (!source)
        return false;
    if (zip_file_add(archive, ManifestName, source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

// The whole archive at a new hidden name beside the target, written through; errno on failure.
int writeArchive(const QByteArray &temporary, const std::vector<ExportedFile> &files, const QByteArray &manifest)
{
    int error = 0;
    // ZIP_TRUNCATE lets libzip take over the empty file mkstemp made.
    zip_t *archive = zip_open(temporary.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return EIO;
    if (!addToArchive(archive, files, manifest)) {
        zip_discard(archive);
        return EIO;
    }
    // zip_close writes the whole archive. When it fails the archive is still open, so it is
    // discarded and the system errno is reported if there is one.
    if (zip_close(archive) != 0) {
        const int system = zip_error_code_system(zip_get_error(archive));
        zip_discard(archive);
        return system > 0 ? system : EIO;
    }
    const int descriptor = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    // The mode is set to NewFileMode whatever the file was created with. The data is synced so
    // that a full disk shows before the rename.
    error = ::fchmod(descriptor, NewFileMode) != 0 || ::fsync(descriptor) != 0 ? errno : 0;
    ::close(descriptor);
    return error;
}
}

std::variant<LessonFileContents, QString> readLessonFile(const QString &path)
{
    ZipReader zip;
    return scanLessonFile(zip, path, takeNothing);
}

OpenedLessonFile::OpenedLessonFile(std::unique_ptr<ZipReader> zip, LessonFileContents contents)
    : m_zip(std::move(zip)), m_contents(std::move(contents))
{
}

OpenedLessonFile::~OpenedLessonFile() = default;

// Reads one listed file again from the kept archive and checks it against its manifest entry; any
// fault, a hash mismatch included, gives an empty array.
QByteArray OpenedLessonFile::read(const LessonFileEntry &entry) const
{
    if (entry.size > kMaxCollectionFileBytes)
        return {};
    QByteArray bytes;
    {
        // The mutex makes one read at a time of the single ZipReader, since read is const and the
        // object is shared as shared_ptr<const>.
        const QMutexLocker lock(&m_reading);
        const std::optional<qint64> index = m_zip->locate(entry.name.toUtf8());
        if (!index || m_zip->read(*index, entry.size, &bytes) != ZipReader::ReadFault::None)
            return {};
    }
    if (bytes.size() != entry.size || sha256Hex(bytes) != entry.sha256)
        return {};
    return bytes;
}

std::variant<std::shared_ptr<const OpenedLessonFile>, QString> openLessonFile(const QString &path)
{
    auto zip = std::make_unique<ZipReader>();
    // The whole archive is checked once at opening, every file's bytes with it; the reader is then
    // kept so read can reach entries later.
    auto read = scanLessonFile(*zip, path, takeNothing);
    if (const QString *refusal = std::get_if<QString>(&read))
        return *refusal;
    return std::make_shared<const OpenedLessonFile>(std::move(zip), std::get<LessonFileContents>(std::move(read)));
}

QString writeLessonFile(const QStringList &folders, const QString &lessonName, const QString &target)
{
    if (!isLessonName(lessonName))
        return QStringLiteral("Il nome della lezione non è ammesso.");
    auto found = filesToExport(folders);
    if (const QString *refusal = std::get_if<QString>(&found))
        return *refusal;
    const std::vector<ExportedFile> files = std::get<std::vector<ExportedFile>>(std::move(found));
    if (files.empty())
        return QStringLiteral("Nella lezione non ci sono parole da esportare.");
    // The manifest names the lesson, the program's version text and each exported file's entry in
    // export order.
    LessonFileContents contents{lessonName, appVersionText(), {}};
    for (const ExportedFile &file : files)
        contents.files.push_back(file.entry);
    const QByteArray manifest = manifestJson(contents);

    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    // A hidden temporary in the target's own folder: "/x/lesson.zip" gets "/x/.lesson.zip-" and
    // six characters mkstemp fills in, so the rename replaces the target in one step.
    QByteArray temporary = QFile::encodeName(folder + QStringLiteral("/.") + info.fileName()) + "-XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    // The import's wording is reused with its closing words changed to say the lesson was not
    // exported.
    if (descriptor < 0)
        return writeFailure(errno, folder).replace(QStringLiteral("la lezione non è stata aggiunta"),
                                                   QStringLiteral("la lezione non è stata esportata"));
    ::close(descriptor);
    int error = writeArchive(temporary, files, manifest);
    // Only a complete, synced archive is renamed over the target; on any error the temporary is
    // removed and the target left as it was.
    if (!error && ::rename(temporary.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        if (error == ENOSPC || error == EDQUOT || error == EFBIG)
            return QStringLiteral("Il disco è pieno: la lezione non è stata esportata.");
        if (error == EACCES || error == EPERM || error == EROFS)
            return QStringLiteral("Non si può scrivere nella cartella %1: la lezione non è stata esportata.")
                .arg(shown(folder));
        return QStringLiteral("Non si è riusciti a scrivere il file di lezione %1 (%2).")
            .arg(shown(target), QString::fromLocal8Bit(std::strerror(error)));
    }
    return {};
}

QString importLessonFile(const QString &path, const HeldFolder &words, const QString &lessonName,
                         const QStringList &skipWords, const std::vector<KeptFile> &kept)
{
    if (!isLessonName(lessonName))
        return QStringLiteral("Il nome della lezione non è ammesso.");
    const QString folder = words.path();
    if (!words.isOpen())
        return QStringLiteral("La cartella %1 non c'è o non è una cartella.").arg(shown(folder));
    struct stat status;
    // lstat through the held descriptor finds any entry already under the lesson's name, a link
    // included.
    if (::lstat(fileSystemPath(words.entryPath(lessonName)).constData(), &status) == 0)
        return QStringLiteral("C'è già una lezione di nome %1: scegli un altro nome.").arg(lessonName);
    // Files are written into a hidden staging folder inside the held words folder, so a failed
    // import leaves nothing under the lesson's name.
    StagingFolder staging(words.descriptor(), QFile::encodeName(lessonName), ImportStagingName, NewLessonFolderMode);
    if (!staging.isValid())
        return writeFailure(errno, folder);
    QSet<QString> skipped;
    // Each skipped word is reduced the way lessonFileWord reduces a file name, by giving it a
    // picture ending, so it compares with the files' words.
    for (const QString &word : skipWords)
        skipped.insert(lessonFileWord(word + QStringLiteral(".gif")));
    int written = 0;
    // Files of skipped words are still read and checked by the scan, only not written; a write
    // failure returns a message, which stops the scan.
    const auto unpack = [&](const LessonFileEntry &file, const QByteArray &bytes) {
        if (skipped.contains(lessonFileWord(file.name)))
            return QString();
        if (const int error = writeNewFile(staging.descriptor(), file.storedName, bytes))
            return writeFailure(error, folder);
        ++written;
        return QString();
    };
    ZipReader zip;
    const auto read = scanLessonFile(zip, path, unpack);
    if (const QString *refusal = std::get_if<QString>(&read))
        return *refusal;
    // A lesson whose every word was skipped adds nothing.
    if (written == 0)
        return QStringLiteral("Non resta nessun file da importare: la lezione non è stata aggiunta.");
    for (const KeptFile &file : kept)
        // A file of the lesson's own under the same name wins.
        if (const int error = writeNewFile(staging.descriptor(), file.name, file.bytes); error && error != EEXIST)
            return writeFailure(error, folder);
    // Checked after every file is written and just before the move, so a words folder moved or
    // replaced during the scan is caught.
    if (!words.stillAtItsPath())
        return QStringLiteral("La cartella %1 è stata spostata o sostituita (forse da un collegamento) mentre la "
                              "lezione si importava: la lezione non è stata aggiunta, per non scriverla in un'altra "
                              "cartella.")
            .arg(shown(folder));
    // A lesson of that name made meanwhile makes the move fail with EEXIST or ENOTEMPTY, reported
    // as a name clash.
    if (!staging.putInPlaceAsNew()) {
        if (errno == EEXIST || errno == ENOTEMPTY)
            return QStringLiteral("C'è già una lezione di nome %1: scegli un altro nome.").arg(lessonName);
        return writeFailure(errno, folder);
    }
    return {};
}

QString importLessonFile(const QString &path, const QString &wordsFolder, const QString &lessonName,
                         const QStringList &skipWords)
{
    // The folder is held only for this call, opened as its path leads now.
    return importLessonFile(path, HeldFolder(wordsFolder), lessonName, skipWords);
}

void removeStaleLessonImports(const QString &wordsFolder)
{
    // The path prefix of the staging folders, joined with '/'; removeStaleStaging decides which of
    // them are stale.
    removeStaleStaging(QDir::cleanPath(wordsFolder) + u'/' + QString::fromLatin1(ImportStagingName));
}

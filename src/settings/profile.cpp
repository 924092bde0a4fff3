/*
 * Reads and rewrites INI text in memory, line by line, and loads and saves whole files around it.
 * Both read and write split the content the same way: the byte order mark is removed and line ends
 * are stripped. Section header lines switch the current section, and key lines are matched inside
 * it. write joins the lines back with the content's own line end and puts the mark back. readFile
 * and writeFile only move bytes, so a caller reads, edits and writes in that order.
 */
#include "settings/profile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QDir>

namespace Profile {
namespace {

// Files larger than this are not settings files; reading them would only cost memory.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

// Some editors start a UTF-8 file with this mark; it is no part of the first line.
constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

QByteArray byteOrderMark(const QByteArray &content)
{
    // The mark is returned, not just tested, so write can put it back in front of the rewritten
    // content.
    return content.startsWith(ByteOrderMark) ? QByteArray(ByteOrderMark) : QByteArray();
}


QList<QByteArray> splitLines(const QByteArray &content)
{
    QList<QByteArray> lines = content.mid(byteOrderMark(content).size()).split('\n');
    // A final newline would leave an empty last element. Dropping it keeps write from adding a
    // blank line each time, and empty content gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

QByteArray lineEnd(const QByteArray &content)
{
    const qsizetype lf = content.indexOf('\n');
    // A first newline preceded by a carriage return, or no newline at all, selects CRLF. Otherwise
    // LF is used, so empty content gets "\r\n" and "A=1\nB=2\n" keeps "\n".
    return lf <= 0 || content.at(lf - 1) == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

QString decode(const QByteArray &bytes)
{
    // Bytes are read in the local 8-bit encoding, the same one encode writes.
    return QString::fromLocal8Bit(bytes);
}

QByteArray encode(const QString &text)
{
    QString clean = text;
    // A line break inside a value would split it into lines of its own.
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return clean.toLocal8Bit();
}

// The section name of a "[name]" line; a null string for any other line.
QString sectionName(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('['))
        return QString();
    // A header missing its closing bracket takes the rest of the line as its name.
    qsizetype end = trimmed.indexOf(']');
    if (end < 0)
        end = trimmed.size();
    return decode(trimmed.mid(1, end - 1)).trimmed();
}

bool isKeyLine(const QByteArray &line, const QString &key)
{
    // A line without '=' is never a key line. The key is compared trimmed and without regard to
    // case.
    const qsizetype eq = line.indexOf('=');
    return eq >= 0 && decode(line.left(eq)).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

QString valueOf(const QByteArray &line)
{
    QByteArray value = line.mid(line.indexOf('=') + 1).trimmed();
    // One pair of matching quotes around the value is removed: "\"Arial\"" reads as Arial, while
    // "\"Arial'" stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return decode(value);
}

bool sameName(const QString &a, const QString &b)
{
    // A null name comes from a line that is not a header, so it never matches.
    return !a.isNull() && a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}

QString read(const QByteArray &content, const QString &section, const QString &key, const QString &defaultValue)
{
    // Keys before the first header belong to no section and are never found.
    bool inSection = false;
    for (const QByteArray &line : splitLines(content)) {
        const QString name = sectionName(line);
        if (!name.isNull()) {
            // Each header resets the flag, so a section that appears twice is searched both times,
            // and the first matching key wins.
            inSection = sameName(name, section);
            continue;
        }
        if (inSection && isKeyLine(line, key))
            return valueOf(line);
    }
    return defaultValue;
}

QByteArray write(const QByteArray &content, const QString &section, const QString &key, const QString &value)
{
    // The line end is taken before splitting strips the line ends away.
    const QByteArray eol = lineEnd(content);
    QList<QByteArray> lines = splitLines(content);
    const QByteArray entry = encode(key.trimmed()) + '=' + encode(value);

    qsizetype sectionStart = -1;
    qsizetype lastInSection = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines.at(i));
        if (!name.isNull()) {
            // Only the first matching section is used. Its end is the next header.
            if (sectionStart >= 0)
                break;
            if (sameName(name, section)) {
                sectionStart = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (isKeyLine(lines.at(i), key)) {
            // Only the first matching key line is replaced. Later duplicates stay.
            lines[i] = entry;
            return byteOrderMark(content) + lines.join(eol) + eol;
        }
        // A new key goes after the section's last non-blank line. For example, for lines
        // "[Opzioni]", "A=1", "", "[X]", writing B=2 inserts it at index 2, before the blank line.
        if (!lines.at(i).trimmed().isEmpty())
            lastInSection = i;
    }
    if (sectionStart >= 0)
        lines.insert(lastInSection + 1, entry);
    else
        lines << '[' + encode(section.trimmed()) + ']' << entry;
    // The result always ends with a line end.
    return byteOrderMark(content) + lines.join(eol) + eol;
}

bool readFile(const QString &path, QByteArray &content)
{
    // Clearing first means a failed read hands back nothing rather than stale bytes.
    content.clear();
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    // Only an ordinary file is read: a pipe would block the game until someone wrote to it.
    if (!info.isFile() || info.size() > MaxFileSize)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    content = file.readAll();
    // A short read counts as a failure, so a partly read file is never rewritten with less.
    return content.size() == file.size();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    // An installed program's configuration folder may not exist yet.
    QFileInfo(path).dir().mkpath(QStringLiteral("."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content) != content.size()) {
        // Cancelling drops the temporary file and leaves any existing file untouched.
        file.cancelWriting();
        return false;
    }
    // commit() moves the written file into place, replacing the old one in one step.
    return file.commit();
}

}

#pragma once
#include <QByteArray>
#include <QString>

// The Windows profile (INI) format: "[section]" lines and "key=value" lines.
// Section and key names compare without regard to case; a write keeps every
// other line as it was, bytes included.
namespace Profile {

// The value of the key, or defaultValue when the section or the key is missing.
QString read(const QByteArray &content, const QString &section, const QString &key,
             const QString &defaultValue);

// The content with the key set, the section and the key added where missing.
QByteArray write(const QByteArray &content, const QString &section, const QString &key,
                 const QString &value);

// Whole-file forms. A missing file reads as empty and succeeds; a file that
// exists but cannot be read whole fails, so that no write replaces it with less.
// A write replaces the file atomically and reports whether it succeeded.
bool readFile(const QString &path, QByteArray &content);
bool writeFile(const QString &path, const QByteArray &content);

}

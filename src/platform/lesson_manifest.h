#pragma once
#include "platform/lesson_file_contents.h"

#include <QByteArray>
#include <QString>
#include <variant>

// The manifest of a lesson file: a small JSON document naming the lesson, the
// program that wrote it, and every file with its size and SHA-256.

// The manifest's own name inside the archive; no collection file can take it.
inline constexpr char ManifestName[] = "bolmarindo-lezione.json";
// The manifest's format; a newer one is refused with its own message.
inline constexpr int ManifestFormat = 1;
// No manifest is larger, even for a whole collection.
inline constexpr qint64 MaxManifestBytes = 2 * 1024 * 1024;

QByteArray manifestJson(const LessonFileContents &contents);

// The contents the manifest lists, checked for shape only (types, the naming
// rule, sizes, unique names), or why it is refused (Italian).
std::variant<LessonFileContents, QString> parseManifest(const QByteArray &json);

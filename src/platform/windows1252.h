#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Text in the Windows-1252 code page (the help resource, file names from older
// systems), converted by our own table so that it does not depend on the
// codecs Qt was built with.
QString fromWindows1252(const QByteArray &bytes);
// Nothing when a character has no place in the code page.
std::optional<QByteArray> toWindows1252(const QString &text);

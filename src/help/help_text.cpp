/*
 * Reads the bundled help text, decodes it from Windows-1252 and turns CR LF into LF; if the
 * resource cannot be opened, the text is empty.
 */
#include "help/help_text.h"

#include "platform/windows1252.h"

#include <QFile>

QString loadHelpText()
{
    QFile file(QString::fromLatin1(kHelpTextResource));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = fromWindows1252(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

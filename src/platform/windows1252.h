#pragma once
#include <QByteArray>
#include <QString>

// Text stored in the Windows-1252 code page (the help resource), decoded by
// our own table so that it does not depend on the codecs Qt was built with.
QString fromWindows1252(const QByteArray &bytes);

/*
 * Reads and writes single keys of one section of an INI file through the Profile helpers, with a
 * list of read-only default files to fall back on. A read layers the default files from the last
 * listed to the first, so the first one wins, and then applies the file at Path on top. A write
 * reads the whole file, applies every entry in memory and writes it back once. Both use the
 * section "Option" whenever none has been set.
 */
#include "settings/wrini.h"
#include "platform/app_info.h"
#include "settings/profile.h"

#include <QDir>
#include <QStandardPaths>

namespace {
// The longest value the profile call hands back, its buffer less the terminating zero.
constexpr int MaxValueLength = 254;
}

QString WRini::iniFileIn(const QString &folder)
{
    // Native separators make the endsWith test agree with QDir::separator(); "/opt/game" becomes
    // "/opt/game/" followed by the title and ".ini".
    QString path = QDir::toNativeSeparators(folder);
    if (!path.endsWith(QDir::separator()))
        path += QDir::separator();
    return path + appTitle() + QStringLiteral(".ini");
}

WRini::WRini(const QString &programFolder)
    // Linux has no Windows folder; the user's configuration folder stands for it.
    : m_path(iniFileIn(programFolder)),
      m_winPath(iniFileIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)))
{
}

void WRini::setPath(const QString &vData)
{
    m_path = vData.compare(QLatin1String("win"), Qt::CaseInsensitive) == 0 ? m_winPath : vData;
}

void WRini::defaultSection()
{
    // Applied lazily on every read and write, so setting an empty section also falls back to
    // "Option".
    if (m_sezione.isEmpty())
        m_sezione = QStringLiteral("Option");
}

QString WRini::Leggi(const QString &Chiave, const QString &DefaultValue)
{
    defaultSection();
    QString value = DefaultValue;
    QByteArray content;
    // Walking backwards makes each earlier file overwrite a later one's value, so the first listed
    // default wins.
    for (auto file = m_defaultFiles.crbegin(); file != m_defaultFiles.crend(); ++file)
        if (Profile::readFile(*file, content))
            value = Profile::read(content, m_sezione, Chiave, value);
    // The file at Path is read last, so its value overrides every default file's.
    Profile::readFile(m_path, content);
    return Profile::read(content, m_sezione, Chiave, value).left(MaxValueLength);
}

bool WRini::Scrivi(const QString &Chiave, const QString &Valore)
{
    return Scrivi(Entries{{Chiave, Valore}});
}

bool WRini::Scrivi(const Entries &entries)
{
    defaultSection();
    QByteArray content;
    // A file that cannot be read is not written at all.
    if (!Profile::readFile(m_path, content))
        return false;
    // Entries are applied in list order, so a key given twice ends with its last value.
    for (const auto &[key, value] : entries)
        content = Profile::write(content, m_sezione, key, value);
    return Profile::writeFile(m_path, content);
}

/*
 * Loads the prize sprites from a folder. Each picture is drawn into one hidden loading box over
 * white and turned into a sprite, and the box is emptied after the loop. A failed picture leaves
 * the sprites made so far but clears the loaded flag.
 */
#include "prize/prize_table.h"
#include "draw/source_box.h"
#include "platform/picture_loader.h"

namespace {
// The loading box's back colour: what a picture leaves unpainted reads as white.
constexpr quint32 LoadingBoxColour = 0xFFFFFF;
}

PrizeTable::PrizeTable() : m_files(QString::fromLatin1(PicturePattern)) {}

void PrizeTable::load(const QString &folder, const std::function<bool()> &goOn)
{
    m_files.setPath(folder);
    const int last = m_files.count() - 1;
    if (last < 0) {
        clear();
        return;
    }
    // A folder with a single picture leaves the sprites and the flag as they were.
    if (last == 0)
        return;
    m_loaded = true;
    m_sprites.clear();
    m_sprites.reserve(size_t(last + 1));
    for (int i = 0; i <= last; ++i) {
        const SourcePicture picture = loadSourceBox(m_box, LoadingBoxColour, m_files.fullPath(i));
        if (!picture) {
            m_loaded = false;
            break;
        }
        m_sprites.push_back(makePrizeSprite(picture));
        if (!goOn())
            break;
    }
    m_box.clearPicture();
    m_box.resize(0, 0);
}

void PrizeTable::clear()
{
    m_loaded = false;
    m_sprites.clear();
}

#pragma once
#include "platform/file_list.h"
#include "platform/surface.h"
#include "prize/prize_sprite.h"

#include <QString>
#include <functional>
#include <vector>

// The balloon pictures of the folder premi, as sprites. The table lists the
// folder with a file list of its own: the deal's list of word pictures is
// never pointed anywhere else, whenever the table loads.
class PrizeTable
{
public:
    PrizeTable();

    // Lists the folder afresh and loads its pictures, in the list's order.
    // One picture changes nothing; a picture that cannot be loaded ends the
    // loading and turns the prizes off until the next loading, as does a folder
    // that is missing or holds no picture (its sprites are released).
    // goOn runs after each picture (the board yields there) and ends the loading
    // when it answers false.
    void load(const QString &folder, const std::function<bool()> &goOn);
    // Releases every sprite.
    void clear();

    // Whether the last loading succeeded (PrizesLoaded).
    bool loaded() const { return m_loaded; }
    const std::vector<PrizeSprite> &sprites() const { return m_sprites; }

private:
    // File1 pointed at premi in the first design, a list the deal shared.
    FileList m_files;
    // The hidden loading box (Picture2).
    Surface m_box;
    std::vector<PrizeSprite> m_sprites;
    bool m_loaded = false;
};

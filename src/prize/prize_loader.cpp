#include "prize/prize_loader.h"
#include "app/form1.h"
#include "draw/source_box.h"
#include "platform/pacing.h"


namespace {
// The loading box's back colour: what a picture leaves unpainted reads as white.
constexpr quint32 LoadingBoxColour = 0xFFFFFF;
}

void LoadPrizeSprites(Form1 &board)
{
    board.File1.setPath(board.prizeFolder());
    const int last = board.File1.count() - 1;
    // A folder removed or emptied fails the loading like a picture that cannot be
    // loaded; a single picture is no failure and changes nothing.
    if (last < 0) {
        board.PrizesLoaded = false;
        board.PrizeSprites.clear();
        return;
    }
    if (last == 0)
        return;
    board.PrizesLoaded = true;
    board.PrizeSprites.clear();
    board.PrizeSprites.reserve(size_t(last + 1));
    for (int i = 0; i <= last; ++i) {
        const SourcePicture picture = loadSourceBox(board.Picture2, LoadingBoxColour, board.File1.fullPath(i));
        if (!picture) {
            board.PrizesLoaded = false;
            break;
        }
        board.PrizeSprites.push_back(makePrizeSprite(picture));
        board.pacing().yield();
        if (board.closing())
            break;
    }
    board.Picture2.clearPicture();
    board.Picture2.resize(0, 0);
}

/*
 * Shows a picture as the game deals it: three labels of the game's card sizes in a row, the halves
 * 12 pixels apart and the joined card 36 further on, centred between two stretches. showCard draws
 * all three faces at once; clear empties the labels but keeps their sizes, so the layout does not
 * move.
 */
#include "teacher/card_preview.h"
#include "platform/plain_text.h"
#include "round/card_geometry.h"
#include "platform/picture_loader.h"
#include "teacher/card_faces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {
// The gap between the dealt halves, and between them and the joined card.
constexpr int HalvesGap = 12;
constexpr int JoinedGap = 36;
}

CardPreview::CardPreview(QWidget *parent)
    : QWidget(parent), m_left(plainLabel(this)), m_right(plainLabel(this)), m_joined(plainLabel(this))
{
    m_left->setObjectName(QStringLiteral("previewLeft"));
    m_right->setObjectName(QStringLiteral("previewRight"));
    m_joined->setObjectName(QStringLiteral("previewJoined"));
    m_left->setFixedSize(Board::HalfWidth, Board::CardHeight);
    m_right->setFixedSize(Board::HalfWidth, Board::CardHeight);
    m_joined->setFixedSize(Board::CardWidth, Board::CardHeight);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Spacing is 0 so that only HalvesGap and JoinedGap separate the labels.
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_left);
    layout->addSpacing(HalvesGap);
    layout->addWidget(m_right);
    layout->addSpacing(JoinedGap);
    layout->addWidget(m_joined);
    layout->addStretch();
}

void CardPreview::showCard(const Picture &picture, const QString &pictureName)
{
    const CardFaces faces = drawCardFaces(picture, pictureName);
    m_left->setPixmap(QPixmap::fromImage(faces.left));
    m_right->setPixmap(QPixmap::fromImage(faces.right));
    m_joined->setPixmap(QPixmap::fromImage(faces.joined));
}

void CardPreview::clear()
{
    m_left->clear();
    m_right->clear();
    m_joined->clear();
}

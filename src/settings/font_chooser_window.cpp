/*
 * Builds the font chooser: a face, style and size row, an effects box with strike-out, underline
 * and colour, and a live sample. Every control change rebuilds the font and colour through
 * chosenFont and chosenColour and shows them on the sample. The same two calls give the caller the
 * result after the dialog closes. When the caller passed NoColour, the effects box is hidden and
 * its values are ignored.
 */
#include "settings/font_chooser_window.h"
#include "platform/plain_text.h"
#include "platform/colour.h"
#include "settings/basic_colours.h"
#include "settings/caption_fonts.h"
#include "settings/font_flags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Styles in the order of the Windows font dialog; bit 0 italic, bit 1 bold.
const QStringList StyleNames = {QStringLiteral("Normale"), QStringLiteral("Corsivo"),
                                QStringLiteral("Grassetto"), QStringLiteral("Grassetto corsivo")};
// The style list's index is these bits combined: italic and bold give 3, Grassetto corsivo.
constexpr int ItalicBit = 1;
constexpr int BoldBit = 2;
// Sizes are kept in tenths of a point, as the Windows dialog reports them.
constexpr int SizeDecimals = 1;
constexpr double SizeStep = 0.5;
constexpr int SwatchSize = 12;
constexpr int SampleHeight = 48;
const QString SampleText = QStringLiteral("AaBbYyZz");
const QString CustomColourName = QStringLiteral("Personalizzato");

// A small filled square with a black one-pixel border, drawn inside the pixmap's last row and
// column.
QIcon swatch(quint32 bgr)
{
    QPixmap pixmap(SwatchSize, SwatchSize);
    pixmap.fill(colourFromBgr(bgr));
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.drawRect(0, 0, SwatchSize - 1, SwatchSize - 1);
    return QIcon(pixmap);
}
} // namespace

FontChooserWindow::FontChooserWindow(const QFont &font, qint32 colour, FontSizeRange sizes, QWidget *owner)
    : QDialog(owner),
      m_initialFont(font),
      m_initialColour(colour),
      m_face(new QComboBox),
      m_style(new QComboBox),
      m_size(new QDoubleSpinBox),
      m_effects(new QGroupBox(QStringLiteral("Effetti"))),
      m_strikeOut(new QCheckBox(QStringLiteral("Barrato"))),
      m_underline(new QCheckBox(QStringLiteral("Sottolineato"))),
      m_colour(new QComboBox),
      m_sample(plainLabel(SampleText, nullptr))
{
    setWindowTitle(QStringLiteral("Carattere"));
    m_face->setObjectName(QStringLiteral("face"));
    m_style->setObjectName(QStringLiteral("style"));
    m_size->setObjectName(QStringLiteral("size"));
    m_effects->setObjectName(QStringLiteral("effects"));
    m_strikeOut->setObjectName(QStringLiteral("strikeOut"));
    m_underline->setObjectName(QStringLiteral("underline"));
    m_colour->setObjectName(QStringLiteral("colour"));

    // The face list holds the installed families that can write the captions;
    // a name it does not hold (a Windows face that fontconfig maps to another)
    // is kept as typed.
    m_face->setEditable(true);
    // NoInsert keeps names the user types out of the list itself.
    m_face->setInsertPolicy(QComboBox::NoInsert);
    m_face->addItems(captionFamilies());
    // findText gives -1 for a face not listed, which clears the selection; setEditText then puts
    // the name back in the box.
    m_face->setCurrentIndex(m_face->findText(font.family()));
    m_face->setEditText(font.family());

    m_style->addItems(StyleNames);
    m_style->setCurrentIndex((font.italic() ? ItalicBit : 0) | (font.bold() ? BoldBit : 0));

    m_size->setDecimals(SizeDecimals);
    m_size->setSingleStep(SizeStep);
    // The range is set first, so the initial size is clamped into the offered sizes.
    m_size->setRange(sizes.low, sizes.high);
    m_size->setValue(font.pointSizeF());

    m_strikeOut->setChecked(font.strikeOut());
    m_underline->setChecked(font.underline());
    fillColours(colour);

    auto *grid = new QGridLayout;
    grid->addWidget(plainLabel(QStringLiteral("Carattere:"), nullptr), 0, 0);
    grid->addWidget(plainLabel(QStringLiteral("Stile:"), nullptr), 0, 1);
    grid->addWidget(plainLabel(QStringLiteral("Dimensione:"), nullptr), 0, 2);
    grid->addWidget(m_face, 1, 0);
    grid->addWidget(m_style, 1, 1);
    grid->addWidget(m_size, 1, 2);

    auto *effects = new QGridLayout(m_effects);
    effects->addWidget(m_strikeOut, 0, 0);
    effects->addWidget(m_underline, 1, 0);
    effects->addWidget(plainLabel(QStringLiteral("Colore:"), nullptr), 2, 0);
    effects->addWidget(m_colour, 3, 0);

    auto *sampleBox = new QGroupBox(QStringLiteral("Esempio"));
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(SampleHeight);
    sampleLayout->addWidget(m_sample);

    auto *lower = new QHBoxLayout;
    lower->addWidget(m_effects);
    lower->addWidget(sampleBox, 1);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(lower);
    layout->addWidget(buttons);
    // The dialog sizes itself to its contents and cannot be resized, so hiding the effects box
    // shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Hidden only once in the layout: a widget without a parent would be shown as a window.
    m_effects->setHidden(colour == NoColour);

    // Every change to any control rebuilds the sample from the controls.
    connect(m_face, &QComboBox::currentTextChanged, this, &FontChooserWindow::showSample);
    connect(m_style, &QComboBox::currentIndexChanged, this, &FontChooserWindow::showSample);
    connect(m_size, &QDoubleSpinBox::valueChanged, this, &FontChooserWindow::showSample);
    connect(m_strikeOut, &QCheckBox::toggled, this, &FontChooserWindow::showSample);
    connect(m_underline, &QCheckBox::toggled, this, &FontChooserWindow::showSample);
    connect(m_colour, &QComboBox::currentIndexChanged, this, &FontChooserWindow::showSample);
    // Signals fired while the controls were filled came before these connections, so the starting
    // choice is drawn here.
    showSample();
}

void FontChooserWindow::fillColours(qint32 colour)
{
    // The sixteen basic colours are listed even for NoColour, where the box stays hidden.
    for (const NamedColour &c : basicColours())
        m_colour->addItem(swatch(c.bgr), c.name, c.bgr);
    if (colour == NoColour)
        return;
    // Only the low 24 bits count, so a value with a top byte still matches its basic colour; any
    // other value gets a Personalizzato entry at the end.
    const quint32 offered = quint32(colour) & 0xFFFFFF;
    int index = basicColourIndex(offered);
    if (index < 0) {
        m_colour->addItem(swatch(offered), CustomColourName, offered);
        index = m_colour->count() - 1;
    }
    m_colour->setCurrentIndex(index);
}

QFont FontChooserWindow::chosenFont() const
{
    // Starting from the caller's font keeps every attribute the window does not offer.
    QFont font = m_initialFont;
    const QString face = m_face->currentText().trimmed();
    // An empty or blank face keeps the initial family.
    if (!face.isEmpty())
        font.setFamily(face);
    // Any weight other than bold or normal becomes one of the two.
    font.setWeight(m_style->currentIndex() & BoldBit ? QFont::Bold : QFont::Normal);
    font.setItalic(m_style->currentIndex() & ItalicBit);
    font.setPointSizeF(m_size->value());
    // Without a colour the effects are hidden, and the initial strike-out and underline stand.
    if (m_initialColour != NoColour) {
        font.setStrikeOut(m_strikeOut->isChecked());
        font.setUnderline(m_underline->isChecked());
    }
    return font;
}

qint32 FontChooserWindow::chosenColour() const
{
    if (m_initialColour == NoColour)
        return NoColour;
    // The item data is a 24-bit colour, so the result's top byte is always zero.
    return qint32(m_colour->currentData().toUInt());
}

void FontChooserWindow::showSample()
{
    m_sample->setFont(chosenFont());
    QPalette palette = m_sample->palette();
    // Without a colour, the sample keeps its palette's text colour.
    if (m_initialColour != NoColour)
        palette.setColor(QPalette::WindowText, colourFromBgr(quint32(chosenColour())));
    m_sample->setPalette(palette);
}

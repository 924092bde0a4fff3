/*
 * Runs the text options dialog. The constructor builds the controls once, and each exec() reloads
 * them from Settings with a new random picture before showing. While it is open, the preview
 * PictureBox's surface holds the working font and colour, the scroll bar holds the word's top and
 * the option buttons hold the picture's place. m_loaded is false during loading, so the values set
 * there neither redraw nor mark changes. done() copies these values into Settings only on
 * acceptance. The window background is a gradient drawn once per load into m_surface and copied by
 * paintEvent.
 */
#include "settings/form2.h"
#include "platform/plain_text.h"
#include "draw/card_background.h"
#include "draw/decoration.h"
#include "draw/source_box.h"
#include "game/card_face.h"
#include "game/random.h"
#include "game/word_source.h"
#include "game/words.h"
#include "platform/colour.h"
#include "platform/picture_box.h"
#include "platform/rounding.h"
#include "settings/arrow_icons.h"
#include "settings/font_chooser.h"
#include "settings/font_flags.h"
#include "settings/option_values.h"
#include "settings/picture_places.h"
#include "settings/preview_font.h"
#include "settings/preview_text.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace {
const QString Title = QStringLiteral("Opzioni Testo");
const QString Hint = QStringLiteral("     Le modifiche avranno effetto al prossimo avvio ");

constexpr int TwipsPerPixel = 15;
constexpr int WindowWidthTwips = 3800;
constexpr int WindowHeightTwips = 2850;

constexpr QRect PreviewBounds(10, 10, 130, 150);
constexpr QRect ScrollBounds(145, 10, 9, 150);
constexpr int WordTopMax = 135;
constexpr QRect FontButtonBounds(166, 15, 70, 25);
constexpr QRect UpperOptionBounds(166, 52, 70, 21);
constexpr QRect LowerOptionBounds(166, 74, 70, 21);
constexpr QRect OkButtonBounds(166, 105, 70, 25);
constexpr QRect CancelButtonBounds(166, 137, 70, 25);
constexpr int UpperOption = 0;
constexpr int LowerOption = 1;
constexpr quint32 SelectedOptionColour = 0x00FFFF;
constexpr quint32 OtherOptionColour = 0xFFFFFF;
constexpr quint32 ButtonColour = 0xFFFFFF;
// The hidden source box's back colour, one that pictures are not expected to use.
constexpr quint32 SourceBackColour = 0xFF00FF;

const QString ButtonFace = QStringLiteral("System");
// Small enough for the hint to fit on one line across the window.
const QString HintFace = QStringLiteral("Arial");
constexpr double HintPointSize = 8;
constexpr double ButtonPointSize = 9.75;

constexpr quint32 GradientTop = 0xFDF5F0;
constexpr quint32 GradientBottom = 0xF7DFD2;

constexpr int FontSizeMin = 8;
constexpr int FontSizeMax = 30;

// Changes only the widget's Button palette role, with the colour converted by colourFromBgr.
void paintBack(QWidget *widget, quint32 bgr)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Button, colourFromBgr(bgr));
    widget->setPalette(palette);
}

// autoDefault is off, so a focused button never becomes the dialog's default for Enter. The
// FlatTag property marks the button for FlattenTaggedControls in decorate().
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &bounds)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(bounds);
    QFont font(ButtonFace);
    font.setBold(true);
    font.setPointSizeF(ButtonPointSize);
    b->setFont(font);
    b->setAutoDefault(false);
    b->setProperty("Tag", QString::fromLatin1(FlatTag));
    paintBack(b, ButtonColour);
    return b;
}
} // namespace

Form2::Form2(const QString &pictureFolder, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_pictureFolder(pictureFolder)
{
    setWindowTitle(Title);
    // 3800 and 2850 twips at 15 per pixel give 253.33 and 190, which round half-even to a fixed
    // 253 by 190 window.
    setFixedSize(roundHalfEven(double(WindowWidthTwips) / TwipsPerPixel),
                 roundHalfEven(double(WindowHeightTwips) / TwipsPerPixel));
    // The background surface matches the fixed window, so the gradient drawn in decorate() covers
    // all of it.
    m_surface.resize(width(), height());
    buildControls();
    // These are read after the controls exist, and load() uses them as fallbacks when the stored
    // font or colour cannot be used.
    m_startFont = m_picture1->surface().font();
    m_startColour = bgrFromColour(palette().color(QPalette::WindowText));
}

void Form2::buildControls()
{
    m_picture1 = new PictureBox(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setBounds(PreviewBounds.x(), PreviewBounds.y(), PreviewBounds.width(), PreviewBounds.height());
    m_picture1->surface().setBackColor(bgrFromColour(palette().color(QPalette::Base)));

    m_vscroll1 = new QScrollBar(Qt::Vertical, this);
    m_vscroll1->setObjectName(QStringLiteral("VScroll1"));
    m_vscroll1->setGeometry(ScrollBounds);
    // The scroll value is the word's top in preview pixels, from 0 to 135.
    m_vscroll1->setRange(0, WordTopMax);
    m_vscroll1->setProperty("Tag", QString::fromLatin1(FlatTag));
    // valueChanged comes while the thumb is dragged too, so the word follows it.
    connect(m_vscroll1, &QScrollBar::valueChanged, this, &Form2::scrolled);

    m_command2 = button(this, "Command2", QStringLiteral("Font"), FontButtonBounds);
    connect(m_command2, &QPushButton::clicked, this, &Form2::chooseFont);

    m_options = new QButtonGroup(this);
    const QRect optionBounds[] = {UpperOptionBounds, LowerOptionBounds};
    const ArrowDirection arrows[] = {ArrowDirection::Up, ArrowDirection::Down};
    // The loop index doubles as the button group id, which optionClicked receives: 0 for the upper
    // place, 1 for the lower.
    for (int i : {UpperOption, LowerOption}) {
        m_option1[i] = button(this, i == UpperOption ? "Option1_0" : "Option1_1", QString(), optionBounds[i]);
        m_option1[i]->setCheckable(true);
        m_option1[i]->setIcon(arrowIcon(arrows[i]));
        m_options->addButton(m_option1[i], i);
    }
    // setChecked does not emit clicked, so this initial check never reaches optionClicked.
    m_option1[UpperOption]->setChecked(true);
    connect(m_options, &QButtonGroup::idClicked, this, &Form2::optionClicked);

    m_command1 = button(this, "Command1", QStringLiteral("Ok"), OkButtonBounds);
    // Setting m_changed before accept() means Changed() is true whenever Ok was pressed, even with
    // nothing altered. accept() leads to done(), which commits.
    connect(m_command1, &QPushButton::clicked, this, [this] {
        m_changed = true;
        accept();
    });
    m_command3 = button(this, "Command3", QStringLiteral("Annulla"), CancelButtonBounds);
    connect(m_command3, &QPushButton::clicked, this, &QDialog::reject);

    // Word wrap lets heightForWidth size the label in load().
    m_label1 = plainLabel(Hint, this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFrameShape(QFrame::Box);
    m_label1->setLineWidth(1);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setWordWrap(true);
    QFont hintFont(HintFace);
    hintFont.setPointSizeF(HintPointSize);
    m_label1->setFont(hintFont);
}

int Form2::exec()
{
    // Loading before every exec() discards any state left from the previous showing.
    load();
    return QDialog::exec();
}

void Form2::load()
{
    // With m_loaded false, the scroll bar's setValue below reaches scrolled() but returns early,
    // so the word is drawn once and m_changed is untouched.
    m_loaded = false;

    // The hint's height for the full window width pins it across the bottom edge.
    const int labelHeight = m_label1->heightForWidth(width());
    m_label1->setGeometry(0, height() - labelHeight, width(), labelHeight);
    CentreForm(this);

    Surface &preview = m_picture1->surface();
    preview.setForeColor(previewColour(Settings.fColor, m_startColour));
    preview.setFont(previewFont(Settings, m_startFont));

    // Any word of the collection, in the words folder itself or in a lesson.
    WordSource words;
    words.list(m_pictureFolder, QString());
    // An empty collection gives index -1.
    const int index = words.count() > 0 ? PickRandom(0, words.count() - 1) : -1;
    loadPreviewPicture(words.fullPath(index));
    // ImageTop true puts the picture at top 10, false at 35.
    paintCard(pictureTop(Settings.ImageTop));

    // setChecked emits no idClicked, so the option colours are refreshed explicitly on the next
    // line.
    m_option1[Settings.ImageTop ? UpperOption : LowerOption]->setChecked(true);
    colourOptions();

    // The tag is cleared first, so a name SplitWord rejects leaves it empty and DrawPreviewText
    // then draws nothing.
    m_picture1->setTag(QString());
    if (const auto syllables = SplitWord(pictureStem(words.name(index))))
        m_picture1->setTag(toDisplayCase(syllables->left + syllables->right));
    DrawPreviewText(Settings.tYpos);

    m_vscroll1->setValue(Settings.tYpos);
    decorate();
    m_loaded = true;
}

void Form2::loadPreviewPicture(const QString &path)
{
    m_source = loadSourceBox(m_image1, SourceBackColour, path, CardPictureSize);
}

void Form2::paintCard(int top)
{
    Surface &preview = m_picture1->surface();
    // Clearing first lets the new card replace the picture drawn for the other place.
    preview.clearPicture();
    drawCardPicture(preview, cardBackground(), m_source, top);
    // The card with its picture is what clearing the word gives back.
    preview.setPicture(preview.image());
    m_picture1->refresh();
}

void Form2::colourOptions()
{
    // Only the checked button gets the selected colour, so this runs after any change of checked
    // state.
    for (int i : {UpperOption, LowerOption})
        paintBack(m_option1[i], m_option1[i]->isChecked() ? SelectedOptionColour : OtherOptionColour);
}

void Form2::decorate()
{
    // Drawing with auto-redraw on keeps the gradient in the surface image that paintEvent copies.
    // Turning it off afterwards leaves the image as the persistent background.
    m_surface.setAutoRedraw(true);
    GradientV(m_surface.image(), 0, 0, width(), height(), GradientTop, GradientBottom, GradientVertical);
    FlattenTaggedControls(this, m_surface.image(), false);
    m_surface.setAutoRedraw(false);
    update();
}

void Form2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_surface.image());
}

void Form2::DrawPreviewText(int y)
{
    const QString word = m_picture1->tag();
    if (word.isEmpty())
        return;
    Surface &preview = m_picture1->surface();
    const QFont chosen = preview.font();
    // cls() brings back the card stored by paintCard, wiping the previous word before the new one
    // is printed.
    preview.cls();

    // Each probe sets the preview's font, so after the search the surface holds the last probed
    // size, not the chosen one.
    const double size = previewTextSize(chosen.pointSizeF(), [&](double points) {
        QFont probe = chosen;
        probe.setPointSizeF(points);
        preview.setFont(probe);
        return preview.textWidth(word);
    });
    QFont shrunk = chosen;
    shrunk.setPointSizeF(size);
    // For example, a word 80 pixels wide at the final size is printed with its left edge at (130 −
    // 80) / 2 = 25.
    preview.setFont(shrunk);
    preview.print(word, previewTextLeft(preview.textWidth(word)), y);

    // Restoring the chosen font matters because commit() saves the preview's font. The shrunk size
    // is only for drawing this one word.
    preview.setFont(chosen);
    m_picture1->refresh();
}

void Form2::scrolled(int value)
{
    // Scroll changes made during loading or after closing neither draw nor count as changes.
    if (!m_loaded)
        return;
    DrawPreviewText(value);
    m_changed = true;
}

void Form2::optionClicked(int index)
{
    // The colours are refreshed even before loading ends, so they always follow the checked
    // button.
    colourOptions();
    if (!m_loaded)
        return;
    const bool upper = index == UpperOption;
    paintCard(pictureTop(upper));
    // Moving the scroll bar draws the word at its new height; when it is
    // there already, the word the new card wiped out is drawn here.
    const int wordTop = wordTopFor(upper);
    if (m_vscroll1->value() == wordTop)
        DrawPreviewText(wordTop);
    else
        m_vscroll1->setValue(wordTop);
    m_changed = true;
}

void Form2::chooseFont()
{
    Surface &preview = m_picture1->surface();
    QFont font = preview.font();
    // Each value is passed by reference. On confirmation, font and colour hold the user's choice.
    qint32 printer = ChoosePrinterContext;
    qint32 colour = qint32(preview.foreColor());
    // The chooser offers sizes from 8 to 30 points only.
    qint32 sizeMin = FontSizeMin;
    qint32 sizeMax = FontSizeMax;
    qint32 flags = 0;
    // Cancelling leaves the preview's font and colour as they were.
    if (!ChooseFontDialog(font, printer, colour, sizeMin, sizeMax, flags, this))
        return;
    preview.setFont(font);
    preview.setForeColor(quint32(colour));
    DrawPreviewText(m_vscroll1->value());
}

// Esc and the close box also end here, with Rejected, so only Ok commits. m_loaded is cleared so
// signals after closing do not draw.
void Form2::done(int result)
{
    if (result == Accepted)
        commit();
    m_loaded = false;
    QDialog::done(result);
}

void Form2::commit()
{
    const Surface &preview = m_picture1->surface();
    // The scroll range 0 to 135 always fits the 16-bit field.
    Settings.tYpos = qint16(m_vscroll1->value());
    Settings.ImageTop = m_option1[UpperOption]->isChecked();
    Settings.fColor = qint32(preview.foreColor());
    // The font comes from the preview surface, which DrawPreviewText leaves at the chosen size,
    // never the shrunk drawing size.
    Settings.fName = preview.font().family();
    Settings.fSize = float(preview.font().pointSizeF());
    Settings.fBold = preview.font().bold();
    Settings.fUnderline = preview.font().underline();
    Settings.fItalic = preview.font().italic();
}

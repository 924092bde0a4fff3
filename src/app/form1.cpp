/*
 * Runs the board window. It builds the toolbar, consumes a start scan launched in the constructor,
 * then restores saved choices. The Dealer, Joiner and PrizeShow are given this board and call back
 * into it (showPair, showJoined, hideCard, beginShow, drawShowFrame, endRound) to change widgets.
 * Mouse and touch input go to m_round and m_joiner, and an application-wide filter catches Escape
 * and F1 through BoardKeys. The board's own surface is filled lazily: load plans a gradient that
 * paintEvent draws directly until surface() renders it. shutdown saves settings and frees cards,
 * sprites and help once.
 */
#include "app/form1.h"
#include "platform/plain_text.h"
#include "app/start_scan.h"
#include "app/toolbar_icons.h"
#include "draw/card_background.h"
#include "draw/decoration.h"
#include "draw/keyed.h"
#include "draw/source_box.h"
#include "app/card_array.h"
#include "game/card_face.h"
#include "app/half_card.h"
#include "game/dealer.h"
#include "game/joiner.h"
#include "game/word_source.h"
#include "help/form3.h"
#include "help/help_window.h"
#include "help/program_identity.h"
#include "platform/app_info.h"
#include "platform/colour.h"
#include "platform/held_keys.h"
#include "platform/pacing.h"
#include "platform/picture_box.h"
#include "platform/picture_loader.h"
#include "prize/prize_show.h"
#include "round/lessons.h"
#include "round/pair_rules.h"
#include "settings/form2.h"
#include "settings/option_values.h"
#include "settings/settings_io.h"
#include "platform/recording_lookup.h"
#include "sound/sound.h"
#include "sound/voice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QTouchEvent>

#include <algorithm>

namespace {
// The pause between the last join's word and the praise, in milliseconds.
constexpr int PraisePause = 1000;

// The face colour arrives as 0x00BBGGRR and becomes a style-sheet colour name. A pressed button
// swaps its outset border for an inset one.
QString buttonStyle(quint32 bgr)
{
    return QStringLiteral("QPushButton { background-color: %1; border: 2px outset #c8c8c8; }"
                          "QPushButton:pressed { border-style: inset; }")
        .arg(colourFromBgr(bgr).name());
}

// Toolbar buttons take no focus, so keys stay with the board. Each gets the same Tag property that
// load and redrawStrip later pass to FlattenTaggedControls.
QPushButton *toolButton(QWidget *parent, ToolbarGlyph glyph, const QString &tip)
{
    auto *button = new QPushButton(parent);
    button->setIcon(toolbarIcon(glyph));
    button->setIconSize(QSize(ToolbarIconSize, ToolbarIconSize));
    button->setToolTip(plainToolTip(tip));
    button->setFixedSize(Board::ButtonSize, Board::ButtonSize);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(buttonStyle(Board::ButtonColour));
    button->setProperty("Tag", QString::fromLatin1(FlatTag));
    return button;
}

QFont pointFont(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
}

// Member order matters here. m_voice must exist before m_joiner, m_dealer and m_prizeShow, which
// take *m_voice. The lambdas read this lazily, so muted() is only reached once createControls has
// built Check1. m_startScan begins its scan now, and load() takes the result.
Form1::Form1(const BoardEnvironment &environment)
    : File1(QString::fromLatin1(PicturePattern)),
      File2(QString::fromLatin1(RecordingPattern)),
      m_env(environment),
      m_data(environment.locations.value_or(dataBesideProgram(environment.programFolder))),
      m_ini(m_data.iniFolder),
      m_voice(std::make_unique<Voice>(*environment.sound, File2, [this] { return muted(); })),
      m_joiner(std::make_unique<Joiner>(m_round, *this, *m_voice, *environment.pacing)),
      m_dealer(std::make_unique<Dealer>(Dealer::Parts{m_round, *this, m_flight, *m_voice, *environment.pacing, File2,
                                                      [this] { return pictureFolder(); }, [this] { return m_lesson; }})),
      m_prizeShow(std::make_unique<PrizeShow>(
          PrizeShow::Parts{m_round, *this, m_flight, m_prizes, *m_voice, *environment.pacing})),
      m_startScan(startScanning(m_env.programFolder, m_data.pictureFolder))
{
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(appTitle());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    createControls();
    // Made after createControls, so the cards are created later and sit above the toolbar strip in
    // child order.
    Picture1 = std::make_unique<CardArray>(this, static_cast<CardMouseHandler *>(this));
    m_help = new HelpWindow(this, [this](QDialog &window) { showModally(window); });
    connect(m_help, &HelpWindow::closed, this, &Form1::activationHook);
    Image1.setBackColor(Board::WorkBoxColour);
    // Folder recordings are looked up through the dealer's current word source, so they follow
    // whichever lesson is dealt.
    m_voice->setFolderRecording([this](const QString &folder, const QString &word) {
        return m_dealer->words().recordingIn(folder, word);
    });
    // Filtering the whole application lets Escape and F1 reach the board's logic from any window.
    // The destructor removes the filter.
    qApp->installEventFilter(this);
    sendHeldKeysAsOnePress();
}

Form1::~Form1()
{
    qApp->removeEventFilter(this);
}

// A positive m_plannedGradient means the board surface has not been filled yet. The first call
// sizes it to the screen, draws the gradient over the planned height and resets the marker, so
// paintEvent then copies from the surface. Every caller goes through here, so no one sees an
// unfilled surface.
Surface &Form1::surface()
{
    if (m_plannedGradient > 0) {
        m_surface.resize(m_env.screen.width(), m_env.screen.height());
        m_surface.setAutoRedraw(true);
        GradientV(m_surface.image(), 0, 0, m_surface.width(), m_plannedGradient, Board::BoardTop, Board::BoardBottom,
                  GradientVertical);
        m_surface.setAutoRedraw(false);
        m_plannedGradient = 0;
    }
    return m_surface;
}

QString Form1::pictureFolder() const
{
    return m_data.pictureFolder;
}

QString Form1::prizeFolder() const
{
    return m_data.prizeFolder;
}

// Combo2 stays hidden until lessons are found. Check1 stays hidden until showMuteToggle finds an
// output device. Command1 is a child of the board, not of PicTool.
void Form1::createControls()
{
    PicTool = new PictureBox(this);
    Label1 = plainLabel(PicTool);
    Label1->setFont(pointFont(QStringLiteral("Tahoma"), 14.25, false));
    Label1->setStyleSheet(QStringLiteral("color: black; background: transparent;"));

    Command1 = new QPushButton(QStringLiteral("Avvia"), this);
    Command1->setFont(pointFont(QStringLiteral("Arial"), 9.75, true));
    Command1->setFixedSize(Board::StartWidth, Board::StartHeight);
    Command1->setFocusPolicy(Qt::NoFocus);
    Command1->setStyleSheet(buttonStyle(Board::ButtonColour));
    Command1->setProperty("Tag", QString::fromLatin1(FlatTag));

    Combo1 = new QComboBox(PicTool);
    Combo1->setFont(pointFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    Combo1->setToolTip(QStringLiteral("Numero immagini"));
    Combo1->setFixedSize(Board::ChoiceWidth, Board::ButtonSize);
    Combo1->setFocusPolicy(Qt::NoFocus);
    Combo1->setProperty("Tag", QString::fromLatin1(FlatTag));

    Combo2 = new QComboBox(PicTool);
    Combo2->setFont(Combo1->font());
    Combo2->setToolTip(QStringLiteral("Lezione"));
    Combo2->setFixedSize(Board::LessonWidth, Board::ButtonSize);
    // Its size hint follows its longest name, which the toolbar's layout gives room to.
    Combo2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Combo2->setFocusPolicy(Qt::NoFocus);
    Combo2->setProperty("Tag", QString::fromLatin1(FlatTag));
    Combo2->hide();

    Check1 = toolButton(PicTool, ToolbarGlyph::Voice, QStringLiteral("Voce lettura"));
    Check1->setCheckable(true);
    Check1->hide();
    Command4 = toolButton(PicTool, ToolbarGlyph::Options, QStringLiteral("Opzioni"));
    Command5 = toolButton(PicTool, ToolbarGlyph::Help, QStringLiteral("Help\\About"));
    Command3 = toolButton(PicTool, ToolbarGlyph::Minimise, QStringLiteral("Minimizza"));
    Command2 = toolButton(PicTool, ToolbarGlyph::Close, QStringLiteral("Chiude "));

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Combo2, &QComboBox::activated, this, &Form1::lessonChosen);
    connect(Check1, &QPushButton::clicked, this, &Form1::recolourMute);
    // Closing goes through closeEvent, and so through shutdown.
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(Command4, &QPushButton::clicked, this, &Form1::showOptions);
    connect(Command5, &QPushButton::clicked, this, [this] { m_help->popupMenu(QCursor::pos()); });
}

// Returns false when the start cannot go on. Another instance holds the lock (no message), or the
// folder has neither files nor lessons, or no pictures and no lessons. An empty picture list
// passes as long as lessons exist.
bool Form1::load()
{
    StartScan scan = m_startScan.get();
    m_instanceLock = std::move(scan.lock);
    if (!m_instanceLock)
        return false;

    const QString folder = pictureFolder();
    const QStringList lessons = scan.lessons;
    if (!scan.folderHasFiles && lessons.isEmpty()) {
        critical(QStringLiteral("Impossibile trovare la cartella\n\n%1\n\nnecessaria al programma.").arg(folder));
        return false;
    }
    File1 = std::move(scan.pictures);
    File2 = std::move(scan.recordings);
    if (File1.count() < 1 && lessons.isEmpty()) {
        critical(QStringLiteral("Nella cartella\n%1\nnon ci sono immagini supportate dal programma.").arg(folder));
        return false;
    }
    Label1->setText(appTitle() + QStringLiteral("   ") + appVersionText());

    setGeometry(m_env.screen);
    setWindowTitle(appTitle());
    // Plans the board gradient. The first paint draws it row by row without the surface.
    m_plannedGradient = height();
    update();

    PicTool->setBounds(0, 0, width(), Board::ToolbarHeight);
    fillLessons(lessons);
    layOutToolbar();
    // The strip keeps what is drawn on it while bands and control outlines go in. Redraw is turned
    // off again once flattening is done.
    PicTool->surface().setAutoRedraw(true);
    paintStripBands();
    PicTool->refresh();

    show();
    raise();
    activateWindow();

    openGameIni(m_ini, m_data);
    LoadSettings(m_ini, Settings);

    FlattenTaggedControls(this, PicTool->surface().image(), true);
    m_round.setBoardWidth(width());
    PicTool->surface().setAutoRedraw(false);
    int pictures = File1.count();
    // The lesson choice's index 0 is the all-words entry, hence the +1. A saved lesson that is not
    // found gives indexOf -1 and so index 0. The picture count then comes from the chosen lesson,
    // not from File1.
    if (!lessons.isEmpty()) {
        WordSource chosen;
        chosen.list(folder, m_ini.Leggi(QStringLiteral("Lezione"), QString()));
        m_lesson = chosen.listedLesson();
        Combo2->setCurrentIndex(int(chosen.lessons().indexOf(m_lesson)) + 1);
        pictures = chosen.count();
    }
    // The entries must exist before restoreSelections picks a saved index among them.
    fillPictureCount(pictures);
    restoreSelections();
    // None of these is needed for the first paint. The icon and the card are
    // the first pictures read, which looks through the image plugins; only a
    // deal draws on the card; the toggle waits for SDL's audio. The icon is
    // read as the pictures are: QIcon given a file name would load every plugin.
    setWindowIcon(QIcon(QPixmap::fromImage(loadPicture(programIconPath()))));
    Image2 = cardBackground();
    showMuteToggle();
    return true;
}

// The title is sized first because its right edge bounds how far the lesson choice may widen.
void Form1::layOutToolbar()
{
    Label1->adjustSize();
    Label1->move(Board::TitleLeft, Board::TitleTop);
    const int lessonWidth =
        Board::lessonChoiceWidth(Combo2->sizeHint().width(), width(), Label1->geometry().right());
    Combo2->setFixedWidth(lessonWidth);
    // The list shows every name whole, even where the strip cuts the choice itself.
    Combo2->view()->setMinimumWidth(Combo2->sizeHint().width());
    const Board::ToolbarLefts lefts = Board::toolbarLefts(width(), lessonWidth);
    Command2->move(lefts.close, Board::ControlTop);
    Command3->move(lefts.minimise, Board::ControlTop);
    Command5->move(lefts.help, Board::ControlTop);
    Command4->move(lefts.options, Board::ControlTop);
    Check1->move(lefts.mute, Board::ControlTop);
    Combo1->move(lefts.choice, Board::ControlTop);
    Combo2->move(lefts.lesson, Board::ControlTop);
    Command1->move(lefts.start, Board::ControlTop);
    // Command1 belongs to the board while the strip is its sibling, so raising it keeps the Start
    // button above the strip.
    Command1->raise();
}

void Form1::fillPictureCount(int pictures)
{
    Combo1->clear();
    Combo1->addItems(Board::pictureCountEntries(pictures));
}

// Index 0 is always the all-words entry, and the lessons follow. With no lessons the choice is
// hidden.
void Form1::fillLessons(const QStringList &lessons)
{
    Combo2->clear();
    Combo2->addItem(QString::fromUtf8(Lessons::AllWords));
    Combo2->addItems(lessons);
    Combo2->setVisible(!lessons.isEmpty());
}

void Form1::lessonChosen(int index)
{
    WordSource chosen;
    // Index 0 asks the word source for no lesson, i.e. all words.
    chosen.list(pictureFolder(), index > 0 ? Combo2->itemText(index) : QString());
    showLessons(chosen.lessons(), chosen.listedLesson(), chosen.count());
}

// A hidden choice that still has no lessons is left as it is. The toolbar is laid out and redrawn
// only when the list of names changed.
void Form1::showLessons(const QStringList &lessons, const QString &lesson, int pictures)
{
    const bool wasShown = !Combo2->isHidden();
    if (!wasShown && lessons.isEmpty())
        return;
    QStringList shown;
    for (int i = 1; i < Combo2->count(); ++i)
        shown << Combo2->itemText(i);
    if (shown != lessons) {
        fillLessons(lessons);
        // Other names may widen or narrow the choice, whose outline the strip carries.
        layOutToolbar();
        redrawStrip();
    }
    m_lesson = lesson;
    Combo2->setCurrentIndex(int(lessons.indexOf(lesson)) + 1);
    // The picture-count choice follows the lesson; the count chosen stays when the lesson has it.
    const QString count = Combo1->currentText();
    // For example, with "20" shown and a new lesson of 25 pictures, the entries are 10, 20, 25 and
    // "20" stays. With 8 pictures, "20" is missing and index 0, "8", is chosen.
    fillPictureCount(pictures);
    const int kept = Combo1->findText(count);
    Combo1->setCurrentIndex(kept >= 0 ? kept : 0);
}

void Form1::paintStripBands()
{
    QImage &strip = PicTool->surface().image();
    const int border = Board::toolbarBandBorder();
    // The upper band ends at the border and the lower band starts there.
    GradientV(strip, 0, 0, width(), border, Board::UpperBandTop, Board::UpperBandBottom, GradientVertical);
    GradientV(strip, 0, border, width(), Board::ToolbarHeight, Board::LowerBandTop, Board::LowerBandBottom,
              GradientVertical);
}

void Form1::redrawStrip()
{
    // The outline of a control shown or hidden since the load is drawn or gone.
    Surface &strip = PicTool->surface();
    strip.setAutoRedraw(true);
    paintStripBands();
    FlattenTaggedControls(this, strip.image(), true);
    strip.setAutoRedraw(false);
    PicTool->refresh();
}

void Form1::restoreSelections()
{
    // A missing, non-numeric, negative or out-of-range Indice leaves no selection (index -1).
    // chosenPictureCount then reads an empty text as 0.
    const auto indice = SettingText::toInteger(m_ini.Leggi(QStringLiteral("Indice"), QStringLiteral("0")));
    Combo1->setCurrentIndex(indice && *indice >= 0 && *indice < Combo1->count() ? *indice : -1);
    pacing().yield();
}

void Form1::showMuteToggle()
{
    // Counting the devices starts SDL's audio, which takes longer than the rest
    // of the board.
    if (!m_env.sound || m_env.sound->outputDeviceCount() < 1)
        return;
    Check1->show();
    Surface &strip = PicTool->surface();
    strip.setAutoRedraw(true);
    // The toggle was hidden when the strip was first flattened, so its outline is added now.
    FlattenControl(Check1, strip.image());
    strip.setAutoRedraw(false);
    PicTool->refresh();
    const auto talk = SettingText::toInteger(m_ini.Leggi(QStringLiteral("Talk"), QStringLiteral("0")));
    // A Talk value that does not parse leaves the toggle as it is. Any nonzero number checks it.
    if (talk) {
        Check1->setChecked(*talk != 0);
        recolourMute();
    }
}

// Called when the help window closes and after the options dialog. The First key defaults to "1",
// so help is shown on the first run and the key is then written as "0".
void Form1::activationHook()
{
    // The first-run help is itself a modal window over the board: its closing
    // is part of this activation, not a new one.
    if (m_activating || closing())
        return;
    m_activating = true;
    if (m_ini.Leggi(QStringLiteral("First"), QStringLiteral("1")) == QLatin1String("1")) {
        m_help->helpEntry();
        m_ini.Scrivi(QStringLiteral("First"), QStringLiteral("0"));
    }
    pacing().yield();
    if (!closing())
        LoadPrizeSprites();
    // Sprite loading yields between steps and stops as soon as closing() is true.
    m_activating = false;
}

void Form1::LoadPrizeSprites()
{
    m_prizes.load(prizeFolder(), [this] {
        pacing().yield();
        return !closing();
    });
}

void Form1::showOptions()
{
    // Built at its first showing: the board's start does not wait for it.
    if (!m_options)
        m_options = new Form2(m_data.pictureFolder, this);
    showModally(*m_options);
    activationHook();
}

// An environment-supplied hook replaces QDialog::exec, for example to show the window without a
// nested loop.
void Form1::showModally(QDialog &window)
{
    if (m_env.showModal)
        m_env.showModal(window);
    else
        window.exec();
}

bool Form1::muted() const
{
    return Check1->isChecked();
}

void Form1::Unisci(int index)
{
    // Both halves' current widget positions are recorded in the round before the joiner acts on
    // the pair.
    const int pair = pairOf(index);
    dropped(leftHalfOf(pair));
    dropped(rightHalfOf(pair));
    m_joiner->Unisci(index);
}

void Form1::Command1_Click()
{
    m_dealer->Command1_Click();
}

void Form1::dropped(int index)
{
    if (const HalfCard *card = Picture1->at(index))
        m_round.moveTo(index, card->pos());
}

void Form1::grabbed(int index, QPoint where, bool hint)
{
    // The hint flag is kept for the mouse release, which hands it to letGo.
    m_mouseHint = hint;
    m_round.take(Round::MousePointer, index, where);
}

void Form1::hintRequested(int index)
{
    m_round.raise(index);
    if (HalfCard *card = Picture1->at(index))
        card->raise();
    m_joiner->speakHint(index);
}

void Form1::sentBehind(int index)
{
    m_round.lower(index);
    if (HalfCard *card = Picture1->at(index))
        card->lower();
}

int Form1::chosenPictureCount() const
{
    // Returns 0 when nothing is selected or the text is not a number.
    return Combo1->currentText().toInt();
}

void Form1::showDealing(bool dealing)
{
    if (dealing) {
        // Only the strip is disabled. Command1 is not its child, so it stays clickable during a
        // deal.
        PicTool->setEnabled(false);
        Command1->setText(QStringLiteral("Ferma"));
    } else {
        Command1->setText(QStringLiteral("Avvia"));
        PicTool->setEnabled(true);
    }
}

void Form1::lockForShow(bool locked)
{
    // During a show the Start button is disabled too, unlike during a deal.
    PicTool->setEnabled(!locked);
    Command1->setEnabled(!locked);
}

void Form1::clearCards()
{
    Picture1->clear();
    // Joins can leave card sizes changed, and create copies the template's size and surface setup
    // onto every new half, so the template is reset here.
    HalfCard *pattern = Picture1->templateCard();
    pattern->setBoxSize(Board::HalfWidth, Board::CardHeight);
    prepareCardSurface(pattern->surface(), Board::HalfWidth);
}

void Form1::showPair(int pair, const Picture &picture, const QString &fileName)
{
    const SourcePicture source = showInSourceBox(Image1, Board::WorkBoxColour, picture);
    // Each pair takes its own two indexes, so that joins during the deal never
    // shift later pairs off their even left halves.
    const int leftIndex = leftHalfOf(pair);
    const int rightIndex = rightHalfOf(pair);
    HalfCard *left = Picture1->create(leftIndex);
    HalfCard *right = Picture1->create(rightIndex);
    // Halves reused from a previous deal are resized and cleared before drawing.
    for (HalfCard *half : {left, right}) {
        half->setBoxSize(Board::HalfWidth, Board::CardHeight);
        half->surface().clearPicture();
    }
    drawHalfCards(left->surface(), right->surface(), Image2, source, cardPictureTop(), fileName);
    left->setTag(m_round.tag(leftIndex));
    right->setTag(m_round.tag(rightIndex));
    // Only the left half keeps the picture, which showJoined later reads back.
    left->setPicture(picture);
    left->move(m_round.rect(leftIndex).topLeft());
    right->move(m_round.rect(rightIndex).topLeft());
    left->show();
    right->show();
    left->refresh();
    right->refresh();
}

void Form1::restack(int index)
{
    HalfCard *card = Picture1->at(index);
    // Only the top or bottom of the stacking order is mirrored on the widget. A card in between is
    // left where it is.
    if (!card || m_round.stacking().isEmpty())
        return;
    if (m_round.stacking().constLast() == index)
        card->raise();
    else if (m_round.stacking().constFirst() == index)
        card->lower();
}

void Form1::showJoined(int left, const QString &word)
{
    HalfCard *card = Picture1->at(left);
    if (!card)
        return;
    // The picture is read before setPicture({}) below clears it.
    const SourcePicture source = showInSourceBox(Image1, Board::WorkBoxColour, card->picture());
    // The left half doubles in width to become the whole card, and the right half is removed.
    card->setBoxSize(card->width() * 2, card->height());
    card->surface().clearPicture();
    Picture1->remove(rightHalfOf(pairOf(left)));
    card->raise();
    drawJoinedCard(card->surface(), Image2, source, cardPictureTop(), word);
    card->setTag(word);
    card->setPicture({});
    card->refresh();
}

void Form1::hideCard(int index)
{
    if (HalfCard *card = Picture1->at(index)) {
        card->hide();
        card->surface().clearPicture();
    }
}

void Form1::dealEnded()
{
    Image1.setBackColor(Board::WorkBoxColour);
    // Resizing to 0 by 0 empties the work box between deals.
    Image1.resize(0, 0);
}

void Form1::beginShow()
{
    // The board surface keeps drawings while the show runs. endShow repaints the gradient and
    // turns this off again.
    surface().setAutoRedraw(true);
    surface().setBackColor(Prize::ShowColour);
    update();
}

void Form1::drawOnBoard(const Balloon &balloon)
{
    const auto &sprites = m_prizes.sprites();
    // A sprite index outside the loaded sprites draws nothing, for example while no sprites are
    // loaded.
    if (balloon.Sprite >= 0 && size_t(balloon.Sprite) < sprites.size())
        ::drawBalloon(surface().image(), balloon, sprites[size_t(balloon.Sprite)], UseColourKeyBlit);
}

void Form1::drawBalloon(const Balloon &balloon)
{
    drawOnBoard(balloon);
    update();
}

void Form1::drawShowFrame(const std::vector<Balloon> &balloons)
{
    // Each frame clears to the show colour and redraws every balloon.
    surface().cls();
    for (const Balloon &balloon : balloons)
        drawOnBoard(balloon);
    update();
}

void Form1::endShow()
{
    GradientV(surface().image(), 0, 0, width(), height(), Board::BoardTop, Board::BoardBottom, GradientVertical);
    surface().setAutoRedraw(false);
    update();
}

void Form1::endRound()
{
    pacing().sleep(PraisePause);
    // closing() is checked after each step that waits, so a window closed meanwhile gets neither
    // the praise nor the show.
    if (closing())
        return;
    m_voice->SpeakWord(QString::fromLatin1(PraiseWord), true);
    if (!closing())
        m_prizeShow->StartPrizeShow();
}

void Form1::recolourMute()
{
    Check1->setStyleSheet(buttonStyle(Check1->isChecked() ? Board::MutedColour : Board::SoundOnColour));
}

void Form1::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // With no gradient planned, the damaged rectangle is copied from the surface.
    if (m_plannedGradient == 0) {
        p.drawImage(event->rect(), m_surface.image(), event->rect());
        return;
    }
    const QRect area = event->rect();
    // Until then each row of the damaged area is filled with its gradient colour, computed over
    // the planned height.
    for (int y = area.top(); y <= area.bottom(); ++y)
        p.fillRect(area.left(), y, area.width(), 1,
                   QColor(gradientColour(y, m_plannedGradient, Board::BoardTop, Board::BoardBottom)));
    // The window is on the screen: now the board's own surface can be filled.
    QTimer::singleShot(0, this, [this] { surface(); });
}

bool Form1::event(QEvent *event)
{
    switch (event->type()) {
    // Touch events are accepted here, so Qt does not turn them into mouse events on the board.
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return touched(static_cast<QTouchEvent *>(event));
    case QEvent::TouchCancel:
        m_round.cancel();
        return true;
    default:
        return QWidget::event(event);
    }
}

bool Form1::touched(QTouchEvent *event)
{
    // A touch on the toolbar alone is left to Qt, which turns it into the mouse
    // press that the buttons and drop-downs know.
    const QList<QEventPoint> &points = event->points();
    // Only a TouchBegin whose every point lies on a control that is not a card is ignored. Qt then
    // makes a mouse press for the toolbar. A mixed touch is handled here instead.
    if (event->type() == QEvent::TouchBegin
        && std::all_of(points.cbegin(), points.cend(),
                       [this](const QEventPoint &point) { return onToolbar(point.position().toPoint()); })) {
        event->ignore();
        return false;
    }
    bool joined = false;
    for (const QEventPoint &point : points) {
        const QPoint where = point.position().toPoint();
        switch (point.state()) {
        case QEventPoint::State::Pressed:
            if (!onToolbar(where))
                pressAt(point.id(), where);
            break;
        case QEventPoint::State::Updated:
            follow(m_round.dragTo(point.id(), where));
            break;
        case QEventPoint::State::Released:
            follow(m_round.dragTo(point.id(), where));
            // letGo is evaluated first, so every released point lets go even after an earlier
            // point has already joined.
            joined = m_joiner->letGo(point.id(), false) || joined;
            break;
        default:
            break;
        }
    }
    // The joins of one instant end the round once, after all of them and
    // outside this event, so that its show never runs inside a touch.
    if (joined)
        QMetaObject::invokeMethod(this, [this] { m_joiner->endIfLast(); }, Qt::QueuedConnection);
    // Accepting keeps the following updates and releases of this touch coming here.
    event->accept();
    return true;
}

void Form1::mousePressEvent(QMouseEvent *event)
{
    // Only the board's own surface pops balloons: a press that a control left
    // unhandled (the toolbar strip, its title) comes here too.
    const QPoint where = event->position().toPoint();
    // A press over any child, card or not, is not used to pop a balloon.
    if (!childAt(where))
        m_prizeShow->popAt(where);
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    follow(m_round.dragTo(Round::MousePointer, event->position().toPoint()));
}

void Form1::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the left button lets go. Unlike touch, the round can end at once, inside this event.
    if (event->button() == Qt::LeftButton && m_joiner->letGo(Round::MousePointer, m_mouseHint))
        m_joiner->endIfLast();
}

// Empty board pops a balloon, a card is grabbed by this pointer, and any other control is ignored.
void Form1::pressAt(int pointer, QPoint where)
{
    QWidget *under = childAt(where);
    if (!under)
        m_prizeShow->popAt(where);
    else if (qobject_cast<HalfCard *>(under))
        m_round.grab(pointer, where);
}

bool Form1::onToolbar(QPoint where) const
{
    const QWidget *under = childAt(where);
    // Any child that is not a card counts as toolbar, including the strip and its title.
    return under && !qobject_cast<const HalfCard *>(under);
}

void Form1::follow(int index)
{
    if (HalfCard *card = Picture1->at(index))
        card->move(m_round.rect(index).topLeft());
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // After deactivation, releases may never arrive, so held keys and touches are dropped.
    if (event->type() == QEvent::ApplicationDeactivate) {
        m_keys.forget();
        // A finger still down when the window lost its touches holds nothing more.
        m_round.cancel();
    }
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    // Only Escape and F1 are handled. Every other key, and events on non-widgets, pass through
    // untouched.
    if (!widget || (key != Qt::Key_Escape && key != Qt::Key_F1))
        return QWidget::eventFilter(watched, event);
    const bool onBoard = widget->window() == this;
    // Presses always pass on, so a dialog can close itself on Escape.
    if (press) {
        m_keys.pressed(key, onBoard, keyEvent->isAutoRepeat());
        return QWidget::eventFilter(watched, event);
    }
    if (m_keys.released(key, onBoard, keyEvent->isAutoRepeat()))
        onKeyReleased(key);
    // Every Escape or F1 release that reaches the board is consumed, even one whose press went
    // elsewhere and so triggers nothing.
    return onBoard;
}

// F1 opens the help. Escape stops a running deal, and only when none runs does it close the board.
void Form1::onKeyReleased(int key)
{
    if (key == Qt::Key_F1) {
        m_help->helpEntry();
        return;
    }
    if (m_round.dealing())
        m_round.setDealing(false);
    else
        close();
}

void Form1::closeEvent(QCloseEvent *event)
{
    shutdown();
    event->accept();
}

void Form1::shutdown()
{
    // Runs once, even if several closes arrive.
    if (m_shutDown)
        return;
    m_shutDown = true;
    // Dealing and flights stop before settings are saved and cards, sprites and help are freed.
    m_round.setDealing(false);
    m_flight.stop();
    // The lesson is saved only while the lesson choice is shown.
    const std::optional<QString> lesson = Combo2->isHidden() ? std::nullopt : std::optional<QString>(m_lesson);
    SaveSettings(m_ini, Settings, Combo1->currentIndex(), Check1->isChecked() ? 1 : 0, lesson);
    m_prizes.clear();
    m_flight.clear();
    Picture1->clear();
    m_help->unload();
}

void Form1::critical(const QString &text)
{
    // An environment hook replaces the stock message box when one is given.
    if (m_env.showCritical)
        m_env.showCritical(appTitle(), text);
    else
        plainCritical(nullptr, appTitle(), text);
}

#pragma once
#include "app/board_keys.h"
#include "app/board_layout.h"
#include "app/half_card.h"
#include "app/start_scan.h"
#include "game/board_view.h"
#include "platform/data_locations.h"
#include "platform/file_list.h"
#include "platform/surface.h"
#include "prize/prize_table.h"
#include "round/balloon_flight.h"
#include "round/round.h"
#include "settings/wrini.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CardArray;
class Dealer;
class Form2;
class HelpWindow;
class QDialog;
class Joiner;
class PictureBox;
class PrizeShow;
class Voice;
class QComboBox;
class QLabel;
class QLockFile;
class QPushButton;
class QTouchEvent;
class Pacing;
class Sound;

// What the board is given instead of reading globals, so that tests can build
// one over a temporary folder and a screen of any size.
struct BoardEnvironment
{
    QString programFolder;
    // Where words, balloons and settings live; absent, all beside programFolder.
    std::optional<DataLocations> locations;
    QRect screen;
    Sound *sound = nullptr;
    Pacing *pacing = nullptr;
    // Shows a critical message box; tests record the message instead.
    std::function<void(const QString &title, const QString &text)> showCritical;
    // Shows one of the program's windows modally over the board and returns
    // when it is closed; tests put a non-blocking show in its place.
    std::function<void(QDialog &window)> showModal;
};

// The game board: a borderless full-screen window with its toolbar strip. It
// draws the round and turns the mouse, each touch point and the keys into its calls.
class Form1 : public QWidget, public BoardView, private CardMouseHandler
{
    Q_OBJECT
public:
    explicit Form1(const BoardEnvironment &environment);
    ~Form1() override;

    // The load sequence; false when the program must end (another copy runs,
    // or the picture folder is missing or holds no picture).
    bool load();
    // Runs each time the board becomes the program's active window.
    void activationHook();

    // The board's persistent drawing; filled with its gradient at the first use.
    Surface &surface();
    WRini &ini() { return m_ini; }
    Voice &voice() { return *m_voice; }
    Pacing &pacing() { return *m_env.pacing; }
    QString pictureFolder() const;
    QString prizeFolder() const;

    // The toolbar strip and its controls; Command1 lies over the strip.
    PictureBox *PicTool = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    QComboBox *Combo1 = nullptr;
    // The lesson drop-down, shown when the picture folder has lessons.
    QComboBox *Combo2 = nullptr;
    QPushButton *Check1 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command2 = nullptr;

    FileList File1;
    FileList File2;
    // The half-cards; index 0 is the template.
    std::unique_ptr<CardArray> Picture1;
    // The hidden work box pictures are loaded into for drawing.
    Surface Image1;
    // The card background, read once the board is painted.
    QImage Image2;

    // Whether the mute toggle is down.
    bool muted() const;

    // The join test, and the join, for the pair of the half-card at index, its
    // halves taken where their cards stand.
    void Unisci(int index);
    // The start button's toggle.
    void Command1_Click();
    // The last pair is joined: a pause, the praise, then the prize show.
    void endRound();
    // The round on the board: its pieces, pairs left and the deal's progress.
    Round &round() { return m_round; }
    PrizeShow &prizeShow() { return *m_prizeShow; }
    HelpWindow &help() { return *m_help; }
    // Loads the balloon pictures of the folder premi into the prize table.
    void LoadPrizeSprites();
    const PrizeTable &prizes() const { return m_prizes; }
    // The prize show's balloons (Balloons, Animating).
    BalloonFlight &flight() { return m_flight; }

    // What the deal, the join and the show ask of the board.
    bool closing() const override { return m_shutDown; }
    int chosenPictureCount() const override;
    void showLessons(const QStringList &lessons, const QString &lesson, int pictures) override;
    // The lesson chosen on the board; "" for every word.
    QString lesson() const { return m_lesson; }
    void showDealing(bool dealing) override;
    void lockForShow(bool locked) override;
    void clearCards() override;
    void showPair(int pair, const Picture &picture, const QString &fileName) override;
    void restack(int index) override;
    void showJoined(int left, const QString &word) override;
    void hideCard(int index) override;
    void dealEnded() override;
    void roundEnded() override { endRound(); }
    void beginShow() override;
    void drawBalloon(const Balloon &balloon) override;
    void drawShowFrame(const std::vector<Balloon> &balloons) override;
    void endShow() override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void grabbed(int index, QPoint where, bool hint) override;
    void hintRequested(int index) override;
    void sentBehind(int index) override;
    // A finger pressed at a point of the board: a card there is grabbed, the
    // board's own surface pops the balloons there.
    void pressAt(int pointer, QPoint where);
    // Whether a point lies on a toolbar control rather than a card or the board.
    bool onToolbar(QPoint where) const;
    // The touch points of one event turned into grabs, drags and drops.
    bool touched(QTouchEvent *event);
    // The card of the piece at index drawn where the round has it.
    void follow(int index);
    // The round takes the piece at index where its card stands.
    void dropped(int index);
    void drawOnBoard(const Balloon &balloon);
    void createControls();
    void layOutToolbar();
    void fillPictureCount(int pictures);
    void fillLessons(const QStringList &lessons);
    void lessonChosen(int index);
    void paintStripBands();
    void redrawStrip();
    void restoreSelections();
    void showMuteToggle();
    void recolourMute();
    void onKeyReleased(int key);
    void shutdown();
    void critical(const QString &text);
    void showModally(QDialog &window);
    void showOptions();

    BoardEnvironment m_env;
    DataLocations m_data;
    Surface m_surface;
    WRini m_ini;
    Round m_round;
    PrizeTable m_prizes;
    BalloonFlight m_flight;
    std::unique_ptr<QLockFile> m_instanceLock;
    std::unique_ptr<Voice> m_voice;
    std::unique_ptr<Joiner> m_joiner;
    std::unique_ptr<Dealer> m_dealer;
    std::unique_ptr<PrizeShow> m_prizeShow;
    // Started with the board, taken by load().
    std::future<StartScan> m_startScan;
    HelpWindow *m_help = nullptr;
    Form2 *m_options = nullptr;
    BoardKeys m_keys;
    QString m_lesson;
    // While the board's gradient is only planned, the height it spans: the
    // window is painted from its colours until the surface is first needed.
    int m_plannedGradient = 0;
    // The mouse's drag started with exactly Ctrl held: its drop speaks instead of joining.
    bool m_mouseHint = false;
    bool m_activating = false;
    bool m_shutDown = false;
};

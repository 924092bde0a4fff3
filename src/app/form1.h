#pragma once
#include "app/board_layout.h"
#include "platform/file_list.h"
#include "platform/surface.h"
#include "settings/wrini.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

class PictureBox;
class QComboBox;
class QLabel;
class QLockFile;
class QPushButton;
class Pacing;
class Sound;

// What the board is given instead of reading globals, so that tests can build
// one over a temporary folder and a screen of any size.
struct BoardEnvironment
{
    QString programFolder;
    QRect screen;
    Sound *sound = nullptr;
    Pacing *pacing = nullptr;
    // Shows a critical message box; tests record the message instead.
    std::function<void(const QString &title, const QString &text)> showCritical;
};

// The game board: a borderless full-screen window with its toolbar strip.
class Form1 : public QWidget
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

    Surface &surface() { return m_surface; }
    WRini &ini() { return m_ini; }
    const BoardEnvironment &environment() const { return m_env; }
    QString pictureFolder() const;

    // The toolbar strip and its controls; Command1 lies over the strip.
    PictureBox *PicTool = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Check1 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command2 = nullptr;

    FileList File1;
    FileList File2;

    bool Dealing = false;
    qint16 PairsLeft = 0;
    bool Animating = false;
    bool PrizesLoaded = false;
    Board::DealZones DealZones{};

    // Whether the mute toggle is down.
    bool muted() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void layOutToolbar();
    void paintDecoration();
    void fillPictureCount(int pictures);
    void restoreSelections();
    void recolourMute();
    void onKeyReleased(int key);
    void shutdown();
    void critical(const QString &text);

    BoardEnvironment m_env;
    Surface m_surface;
    WRini m_ini;
    std::unique_ptr<QLockFile> m_instanceLock;
    bool m_shutDown = false;
};

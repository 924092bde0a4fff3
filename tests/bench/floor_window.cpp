// The floor the board's start is measured against: an empty frameless Qt
// window over the whole screen, painted with a vertical gradient.
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QWidget>

class Floor : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(0, 64, 160));
        gradient.setColorAt(1, QColor(200, 230, 255));
        QPainter(this).fillRect(rect(), gradient);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Floor window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    return app.exec();
}

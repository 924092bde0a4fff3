// metafile-sheet OUTPUT.png FILE... : renders each metafile and lays the renders
// out in a grid, each over a checkerboard (to show transparency) with its file
// name, size and outcome underneath. With --each DIR it also writes every render
// as DIR/<name>.png.
#include "draw/metafile/metafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

namespace {
// Each cell is a kCell-pixel square render area with a kCaption-pixel text band below it, and
// kMargin separates cells and sheet edges.
constexpr int kCell = 240;
constexpr int kCaption = 48;
constexpr int kColumns = 4;
constexpr int kMargin = 10;

void checkerboard(QPainter &p, const QRect &r)
{
    constexpr int square = 8;
    p.fillRect(r, QColor(255, 255, 255));
    // Rows of 8-pixel grey squares start one square further right on every other row;
    // intersected() clips squares that overhang the rectangle.
    for (int y = r.top(); y < r.bottom(); y += square)
        for (int x = r.left() + ((y - r.top()) / square % 2) * square; x < r.right(); x += 2 * square)
            p.fillRect(QRect(x, y, square, square).intersected(r), QColor(220, 220, 220));
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString eachDir;
    // --each is recognised only as the first argument, and its directory is created before any
    // rendering.
    if (args.size() >= 2 && args.first() == QLatin1String("--each")) {
        eachDir = args.at(1);
        args = args.mid(2);
        QDir().mkpath(eachDir);
    }
    // At least an output path and one input file are required.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: metafile-sheet [--each DIR] OUTPUT.png FILE...\n");
        return 2;
    }
    const QString output = args.takeFirst();
    // Ceiling division, so 5 files with 4 columns gives (5+3)/4 = 2 rows.
    const int rows = int((args.size() + kColumns - 1) / kColumns);
    QImage sheet(kMargin + kColumns * (kCell + kMargin), kMargin + rows * (kCell + kCaption + kMargin),
                 QImage::Format_RGB32);
    sheet.fill(QColor(250, 250, 245));
    QPainter p(&sheet);
    QFont caption;
    caption.setPixelSize(11);
    p.setFont(caption);
    for (int i = 0; i < args.size(); ++i) {
        QFile file(args.at(i));
        // A file that cannot be opened yields empty data, which is still passed to the renderer; a
        // null result is captioned "refused".
        const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const QImage picture = renderMetafile(data);
        const QString name = QFileInfo(args.at(i)).fileName();
        const QRect cell(kMargin + (i % kColumns) * (kCell + kMargin), kMargin + (i / kColumns) * (kCell + kCaption + kMargin),
                         kCell, kCell);
        checkerboard(p, cell);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        QString outcome = QStringLiteral("refused");
        if (!picture.isNull()) {
            // The render is scaled to fit 2 pixels inside each cell edge, keeping its aspect
            // ratio, and centred: an 800x400 render becomes 236x118.
            const QSize fit = picture.size().scaled(cell.size() - QSize(4, 4), Qt::KeepAspectRatio);
            const QRect target(cell.center() - QPoint(fit.width() / 2, fit.height() / 2), fit);
            p.drawImage(target, picture);
            outcome = QStringLiteral("%1 x %2 px").arg(picture.width()).arg(picture.height());
            if (!eachDir.isEmpty())
                picture.save(eachDir + QLatin1Char('/') + QFileInfo(name).completeBaseName() + QStringLiteral(".png"));
        }
        p.setPen(Qt::black);
        p.drawText(QRect(cell.left(), cell.bottom() + 2, kCell, kCaption), Qt::AlignHCenter | Qt::TextWrapAnywhere,
                   name + QLatin1Char('\n') + outcome);
        std::printf("%s: %s\n", qPrintable(name), qPrintable(outcome));
    }
    // The painter is ended before the sheet image is saved.
    p.end();
    // Exit code 1 means the sheet could not be written; 2 means a usage error.
    if (!sheet.save(output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}

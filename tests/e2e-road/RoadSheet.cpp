/*
 * Has each window save a picture at every step and later draws all of them as tiles on one image.
 * take() keeps only the paths, and compose() loads the files again, so they have to stay in place
 * until then. The first step's number of pictures sets the width of every cell, so each step
 * should be taken with the same number of windows.
 */
#include "e2e-road/RoadSheet.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include "e2e-road/DrivenWindow.h"

namespace velmora::test {
namespace {

constexpr int kTileWidth = 206;  // half the window's width
constexpr int kTileHeight = 458;
constexpr int kGap = 12;
constexpr int kCaption = 28;
constexpr int kStepsPerRow = 6;

}  // namespace

RoadSheet::RoadSheet(QString dir) : dir_(std::move(dir)) {
    // Clears out the pictures of an earlier run, so the folder must hold nothing else worth
    // keeping.
    QDir(dir_).removeRecursively();
    QDir().mkpath(dir_);
}

::testing::AssertionResult RoadSheet::take(const QString& step, const QList<DrivenWindow*>& windows) {
    Step taken{QStringLiteral("%1. %2").arg(steps_.size() + 1).arg(step), {}};
    for (DrivenWindow* window : windows) {
        const QString path = QStringLiteral("%1/%2-%3-%4.png")
                                 .arg(dir_)
                                 .arg(steps_.size() + 1, 2, 10, QLatin1Char('0'))
                                 .arg(step, window->who());
        // A failed picture leaves the whole step out, and the next take() uses its number again.
        if (auto saved = window->shot(path); !saved)
            return saved;
        taken.pictures << path;
    }
    steps_ << taken;
    return ::testing::AssertionSuccess();
}

bool RoadSheet::compose(const QString& path) const {
    if (steps_.isEmpty())
        return false;
    const int windows = int(steps_.first().pictures.size());
    // With two windows a cell is 2 * 206 + 4 + 12 = 428 wide and 28 + 458 + 12 = 498 high. Seven
    // steps then fill 6 columns and (7 + 5) / 6 = 2 rows, a sheet of 2580 by 1008.
    const int cellWidth = windows * kTileWidth + (windows - 1) * 4 + kGap;
    const int cellHeight = kCaption + kTileHeight + kGap;
    const int columns = std::min<int>(kStepsPerRow, int(steps_.size()));
    const int rows = int((steps_.size() + kStepsPerRow - 1) / kStepsPerRow);
    QImage sheet(kGap + columns * cellWidth, kGap + rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(QColor(0x20, 0x22, 0x26));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (qsizetype i = 0; i < steps_.size(); ++i) {
        const QPoint corner(kGap + int(i % kStepsPerRow) * cellWidth, kGap + int(i / kStepsPerRow) * cellHeight);
        painter.drawText(QRect(corner, QSize(cellWidth - kGap, kCaption - 6)), Qt::AlignLeft | Qt::AlignVCenter,
                         steps_[i].caption);
        for (qsizetype w = 0; w < steps_[i].pictures.size(); ++w) {
            const QRect tile(corner + QPoint(int(w) * (kTileWidth + 4), kCaption), QSize(kTileWidth, kTileHeight));
            painter.drawImage(tile, QImage(steps_[i].pictures[w]));
        }
    }
    painter.end();
    return sheet.save(path);
}

}  // namespace velmora::test

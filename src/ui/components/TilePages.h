#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora::ui::components {

// How many of a list's tiles (or groups of tiles) a grid draws: a page at a time, and a button for
// the next. Every tile is an item laid out whole, and a reference base may list thousands.
class TilePages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // How many the list holds.
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY shownChanged)
    // How many a page adds.
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY shownChanged)
    // How many are drawn: the first pages.
    Q_PROPERTY(int shown READ shown NOTIFY shownChanged)
    // "Ещё N" for the next page; empty once every one is drawn.
    Q_PROPERTY(QString moreText READ moreText NOTIFY shownChanged)

public:
    static constexpr int kTilesAPage = 30;

    using QObject::QObject;

    int count() const { return count_; }
    void setCount(int count);
    int page() const { return page_; }
    void setPage(int page);
    int shown() const;
    QString moreText() const;

    Q_INVOKABLE void showMore();

Q_SIGNALS:
    void shownChanged();

private:
    int count_ = 0;
    int page_ = kTilesAPage;
    int pages_ = 1;
};

}  // namespace velmora::ui::components

/*
 * Derives the number of tiles drawn from the count, the page size and the pages opened; a new
 * count keeps the opened pages.
 */
#include "ui/components/TilePages.h"

#include "strings/Strings.h"

#include <algorithm>

namespace velmora::ui::components {

void TilePages::setCount(int count) {
    if (count_ == count)
        return;
    count_ = count;
    Q_EMIT shownChanged();
}

void TilePages::setPage(int page) {
    if (page_ == page || page < 1)
        return;
    page_ = page;
    Q_EMIT shownChanged();
}

// The product is taken in 64 bits so that a large page size cannot overflow before the cap.
int TilePages::shown() const { return int(std::min<qint64>(count_, qint64(page_) * pages_)); }

QString TilePages::moreText() const {
    // Of 70 tiles at 30 a page, the label offers 30, then 10, then is empty.
    const int hidden = count_ - shown();
    return hidden > 0 ? Strings::format(QStringLiteral("tiles.more"), std::min(hidden, page_)) : QString();
}

void TilePages::showMore() {
    if (shown() == count_)
        return;
    ++pages_;
    Q_EMIT shownChanged();
}

}  // namespace velmora::ui::components

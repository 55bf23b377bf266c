#pragma once

#include <QList>

#include <type_traits>

#include "ui/components/ShownText.h"

namespace velmora::ui::components {

// The end of a list the user reads first: a conversation from its newest line at the bottom, any
// other list from its top.
enum class ReadFrom { Top, Bottom };

// The rows of one list, each made by `make(item, glyphs)`, which bounds the row's service texts
// against the colour glyphs the whole list may draw: a list of many rows of colour emoji costs no
// more to lay out than a screen's worth. The rows read first take their share first.
template <typename Item, typename Make>
auto shownRows(const QList<Item>& items, ReadFrom from, Make make) {
    using Row = std::invoke_result_t<Make&, const Item&, shown::ScreenGlyphs&>;
    shown::ScreenGlyphs glyphs;
    QList<Row> rows(items.size());
    for (qsizetype n = 0; n < items.size(); ++n) {
        const qsizetype i = from == ReadFrom::Top ? n : items.size() - 1 - n;
        rows[i] = make(items[i], glyphs);
    }
    return rows;
}

}  // namespace velmora::ui::components

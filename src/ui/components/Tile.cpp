/*
 * Copies each item's code and title into a tile, in the order given.
 */
#include "ui/components/Tile.h"

namespace velmora::ui::components {

QList<Tile> readinessTiles(const QList<geo::ReadinessItem>& items) {
    QList<Tile> tiles;
    for (const geo::ReadinessItem& item : items)
        tiles.append({item.code, item.title, {}});
    return tiles;
}

}  // namespace velmora::ui::components

#pragma once

#include <QImage>
#include <QString>

namespace velmora::platform {

// A PNG read a row at a time into a picture no larger than `maxSide` on its long side, each pixel of it
// the average of the pixels it covers. Qt reads only 8-bit colour PNGs scaled; any other kind (grey,
// paletted, 16-bit) it decodes whole first, and a large one is past its allocation limit. Null when the
// file is no PNG, is damaged, or has more pixels than a photo ever has.
QImage readPngScaled(const QString& path, int maxSide);

}  // namespace velmora::platform

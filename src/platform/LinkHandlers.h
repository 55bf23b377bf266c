#pragma once

#include <QString>

namespace velmora::platform {

// Whether this desktop names a program for links of the scheme ("tel"), as its file associations say
// (the mimeapps.list files and the applications' mimeinfo.cache of the XDG folders). The desktop's link
// opening cannot say it: it starts its opener and reports success whether or not anything can take the
// link.
bool desktopHandlesScheme(const QString& scheme);

}  // namespace velmora::platform

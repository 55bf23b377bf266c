#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QUrl>

#include <memory>
#include <optional>

namespace velmora::ui::components {

// One file of the map page's address space, as the web engine is handed it.
struct MapFile {
    QByteArray mimeType;
    std::unique_ptr<QIODevice> body;
};

// Answers an address of the map page's scheme; none for an address it does not serve.
using MapFileSource = std::optional<MapFile> (*)(const QUrl& url);

}  // namespace velmora::ui::components

#pragma once

#include <QDialog>

namespace velmora::platform {

// This machine's stand-in for the phone's share sheet: the text and the link, and a button that puts
// both on the clipboard the way the share sheet hands them on (text, line break, link).
class ShareDialog final : public QDialog {
    Q_OBJECT

public:
    ShareDialog(const QString& url, const QString& text, QWidget* parent = nullptr);

    static QString sharedText(const QString& url, const QString& text);
};

}  // namespace velmora::platform

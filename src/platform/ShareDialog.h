#pragma once

#include <QDialog>

namespace velmora::platform {

// This machine's stand-in for the phone's share sheet, and for its dialler where the desktop has no
// program for calls: a text, what is handed on in a read-only field, and a button that puts it on the
// clipboard.
class ShareDialog final : public QDialog {
    Q_OBJECT

public:
    struct Contents {
        QString title;
        QString text;
        QString shown;
        QString copied;
    };

    explicit ShareDialog(const Contents& contents, QWidget* parent = nullptr);

    // A link with its text, copied the way the share sheet hands them on (text, line break, link).
    static Contents link(const QString& url, const QString& text);
    // A number to call from another device.
    static Contents number(const QString& number);
    static QString sharedText(const QString& url, const QString& text);
};

}  // namespace velmora::platform

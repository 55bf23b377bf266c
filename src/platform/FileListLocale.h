#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

namespace velmora::platform {

// Qt's own file dialog writes sizes and dates in the desktop's locale, whatever the app's: this list
// writes them in the locale given, so a Russian app shows "2,0 кБ" and "17.12.2026" on an English
// desktop too.
class FileListLocale final : public QIdentityProxyModel {
    Q_OBJECT

public:
    explicit FileListLocale(QLocale locale, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    QLocale locale_;
};

}  // namespace velmora::platform

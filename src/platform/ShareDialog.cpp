#include "platform/ShareDialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::platform {

ShareDialog::ShareDialog(const QString& url, const QString& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle(text);

    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("shareText"));
    label->setTextFormat(Qt::PlainText);

    auto* link = new QLineEdit(url, this);
    link->setObjectName(QStringLiteral("shareLink"));
    link->setReadOnly(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* copy = buttons->addButton(QStringLiteral("Копировать"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("shareCopy"));
    connect(copy, &QPushButton::clicked, this,
            [url, text] { QGuiApplication::clipboard()->setText(sharedText(url, text)); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(link);
    layout->addWidget(buttons);
}

QString ShareDialog::sharedText(const QString& url, const QString& text) { return text + u'\n' + url; }

}  // namespace velmora::platform

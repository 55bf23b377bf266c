#include "platform/ShareDialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::platform {

ShareDialog::ShareDialog(const Contents& contents, QWidget* parent) : QDialog(parent) {
    setWindowTitle(contents.title);

    auto* label = new QLabel(contents.text, this);
    label->setObjectName(QStringLiteral("shareText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);

    auto* value = new QLineEdit(contents.shown, this);
    value->setObjectName(QStringLiteral("shareValue"));
    value->setReadOnly(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* copy = buttons->addButton(QStringLiteral("Копировать"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("shareCopy"));
    connect(copy, &QPushButton::clicked, this,
            [copied = contents.copied] { QGuiApplication::clipboard()->setText(copied); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(value);
    layout->addWidget(buttons);
}

ShareDialog::Contents ShareDialog::link(const QString& url, const QString& text) {
    return {.title = text, .text = text, .shown = url, .copied = sharedText(url, text)};
}

ShareDialog::Contents ShareDialog::number(const QString& number) {
    return {.title = QStringLiteral("Позвонить"),
            .text = QStringLiteral("На этом компьютере нет программы для звонков. Позвоните с телефона или "
                                   "скопируйте номер:"),
            .shown = number,
            .copied = number};
}

QString ShareDialog::sharedText(const QString& url, const QString& text) { return text + u'\n' + url; }

}  // namespace velmora::platform

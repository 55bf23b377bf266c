#include "platform/ShareDialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::platform {

namespace {

// The widest a dialog of a small window grows for its field: a link longer than this scrolls in it.
constexpr int kWidest = 900;

}  // namespace

ShareDialog::ShareDialog(const Contents& contents, QWidget* parent) : QDialog(parent) {
    setWindowTitle(contents.title);

    auto* label = new QLabel(contents.text, this);
    label->setObjectName(QStringLiteral("shareText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);

    auto* value = new QLineEdit(contents.shown, this);
    value->setObjectName(QStringLiteral("shareValue"));
    value->setReadOnly(true);
    // Wide enough for a link whole, its tail included, up to what a desktop's screen holds.
    const int whole = value->fontMetrics().horizontalAdvance(contents.shown) +
                      2 * value->fontMetrics().averageCharWidth() + value->textMargins().left() +
                      value->textMargins().right() + 16;
    value->setMinimumWidth(std::min(whole, kWidest));
    value->setCursorPosition(0);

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
    // The text is the request's own, too long for a title bar: the title says what the dialog is for.
    return {.title = QStringLiteral("Поделиться"), .text = text, .shown = url, .copied = sharedText(url, text)};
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

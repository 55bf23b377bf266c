#pragma once

#include <QAbstractItemModel>
#include <QMetaProperty>
#include <QObject>
#include <QSequentialIterable>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <string>

#include "ui/components/ShownText.h"

namespace velmora::test {

// Texts a hostile or broken service sends, each of which held the window for seconds when laid out.
struct HostileText {
    const char* name;
    QString text;
};

// `count` colour emoji of the first pictograph blocks in turn: the colour font's pictures differ, so
// none is drawn from another's.
inline QString colourEmoji(qsizetype count) {
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += QString::fromUcs4(std::u32string(1, char32_t(0x1F300 + i % 0x350)).data(), 1);
    return text;
}

inline QList<HostileText> hostileTexts() {
    constexpr qsizetype kLength = 100000;
    return {
        {"one word of 100 000 letters", QString(kLength, u'ж')},
        {"a flood of right-to-left overrides", u'a' + QString(kLength, QChar(0x202E))},
        {"a flood of combining marks", u'a' + QString(kLength, QChar(0x0301))},
        {"a flood of zero-width characters", u'a' + QString(kLength, QChar(0x200B))},
        // Within the service's length of a message: each is a picture the colour font decodes.
        {"2 000 colour emoji", colourEmoji(2000)},
        {"a flood of line breaks", u'a' + QString(kLength, u'\n')},
        {"a line of line breaks", u'a' + QString(119, u'\n')},
    };
}

// What a paragraph shows at most of lines and of colour emoji.
inline constexpr qsizetype kLayableLines = 30;
inline constexpr qsizetype kLayableEmoji = 64;

// Whether a text is as short as the longest a screen shows, stacks no more marks than the rule keeps,
// and holds no more lines and colour emoji than a paragraph: what a screen can lay out within a frame.
inline bool layableText(const QString& text) {
    namespace shown = ui::components::shown;
    if (text.size() > 2 * shown::kParagraphChars + 16)  // a code point may take two
        return false;
    qsizetype inARow = 0;
    qsizetype lines = 1;
    qsizetype emoji = 0;
    for (const uint codePoint : text.toUcs4()) {
        const auto category = QChar::category(codePoint);
        const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
                          category == QChar::Mark_Enclosing || category == QChar::Other_Format;
        inARow = mark ? inARow + 1 : 0;
        lines += codePoint == u'\n' ? 1 : 0;
        emoji += codePoint >= 0x1F300 && codePoint <= 0x1FAFF ? 1 : 0;
        if (inARow > shown::kMarksInARow)
            return false;
    }
    return lines <= kLayableLines && emoji <= kLayableEmoji;
}

// What a walk through a value handed to QML tells: each text, and each list (of texts, of rows, a
// list model) before its items.
struct TextWalk {
    std::function<void(const QString&)> onText = [](const QString&) {};
    std::function<void(const QVariant&)> onList = [](const QVariant&) {};
};

inline void walkRows(const QAbstractItemModel& rows, const TextWalk& walk, int depth);

// Every text in a value handed to QML: plain texts, lists and maps of them, the properties of a gadget
// and of an object, lists of gadgets, the rows of a list model, however deep.
inline void walkTexts(const QVariant& value, const TextWalk& walk, int depth = 0) {
    if (depth > 4)
        return;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QString>()) {
        walk.onText(value.toString());
    } else if (type == QMetaType::fromType<QStringList>()) {
        walk.onList(value);
        for (const QString& text : value.toStringList())
            walk.onText(text);
    } else if (type == QMetaType::fromType<QVariantList>()) {
        walk.onList(value);
        for (const QVariant& item : value.toList())
            walkTexts(item, walk, depth + 1);
    } else if (type == QMetaType::fromType<QVariantMap>()) {
        for (const QVariant& item : value.toMap())
            walkTexts(item, walk, depth + 1);
    } else if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        if (const QObject* object = value.value<QObject*>()) {
            if (const auto* rows = qobject_cast<const QAbstractItemModel*>(object)) {
                walk.onList(value);
                walkRows(*rows, walk, depth);
            }
            const QMetaObject* meta = object->metaObject();
            for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
                walkTexts(meta->property(i).read(object), walk, depth + 1);
        }
    } else if (const QMetaObject* gadget = type.metaObject(); gadget && type.flags().testFlag(QMetaType::IsGadget)) {
        for (int i = 0; i < gadget->propertyCount(); ++i)
            walkTexts(gadget->property(i).readOnGadget(value.constData()), walk, depth + 1);
    } else if (value.canConvert<QSequentialIterable>()) {
        walk.onList(value);
        for (const QVariant& item : value.value<QSequentialIterable>())
            walkTexts(item, walk, depth + 1);
    }
}

// Every role of every row of a list model.
inline void walkRows(const QAbstractItemModel& rows, const TextWalk& walk, int depth) {
    const QList<int> roles = rows.roleNames().keys();
    for (int row = 0; row < rows.rowCount(); ++row)
        for (const int role : roles)
            walkTexts(rows.data(rows.index(row, 0), role), walk, depth + 1);
}

// The texts of `value` that no screen could lay out in time; empty when every one is bounded.
inline QStringList unboundedTexts(const QVariant& value) {
    QStringList found;
    walkTexts(value, {.onText = [&](const QString& text) {
                  if (!layableText(text))
                      found << text.left(40) + QStringLiteral("… (") + QString::number(text.size()) + u')';
              }});
    return found;
}

// What one list of a screen draws at most of colour emoji, all its rows together.
inline constexpr qsizetype kListEmoji = 256;

// A service text of `count` times one colour emoji that the client never draws of its own, so what a
// list shows of the service's emoji is counted apart from the client's own icons.
inline const QString kServiceEmoji = QStringLiteral("\U0001F600");
inline QString serviceEmoji(qsizetype count) { return QStringLiteral("Вот ") + kServiceEmoji.repeated(count); }

// The lists of `value` whose rows together hold more of the service's colour emoji than a list draws,
// each as its emoji and the start of its first text; empty when every list shares its budget.
inline QStringList overfullLists(const QVariant& value) {
    QStringList found;
    walkTexts(value, {.onList = [&found](const QVariant& list) {
                  qsizetype emoji = 0;
                  QString first;
                  walkTexts(list, {.onText = [&](const QString& text) {
                                emoji += text.count(kServiceEmoji);
                                first = first.isEmpty() ? text.left(12) : first;
                            }});
                  if (emoji > kListEmoji)
                      found << QString::number(emoji) + QStringLiteral(" emoji in the list of ") + first;
              }});
    return found;
}

}  // namespace velmora::test

#include "model/RequestDto.h"

namespace velmora::test {

// A request whose every text that a screen may show is `text`.
inline model::RequestDto requestSaying(const QString& text, qint64 id = 7,
                                       model::RequestState state = model::RequestState::OPEN) {
    model::VehicleDto vehicle;
    vehicle.make = vehicle.model = vehicle.color = vehicle.plate = text;
    model::ResponseDto response;
    response.id = 1;
    response.helper.displayName = text;
    response.helper.vehicle = vehicle;
    response.comment = text;
    model::ProDto pro;
    pro.name = pro.kind = pro.phone = text;
    pro.note = text;
    pro.services = {text};

    model::RequestDto request;
    request.id = id;
    request.state = state;
    request.description = text;
    request.requesterName = text;
    request.vehicle = vehicle;
    request.aiCard.title = text;
    request.aiCard.equipmentNeeded = {text};
    request.aiCard.actionsNow = {text};
    request.aiCard.questions = {text};
    request.responses = {response};
    request.chosen = response;
    request.contact = model::ContactView{};
    request.contact->displayName = text;
    request.contact->plate = text;
    request.pros = {pro};
    request.prosCalled = true;
    return request;
}

}  // namespace velmora::test

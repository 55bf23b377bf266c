#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QSequentialIterable>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "ui/components/ShownText.h"

namespace velmora::test {

// Texts a hostile or broken service sends, each of which held the window for seconds when laid out.
struct HostileText {
    const char* name;
    QString text;
};

inline QList<HostileText> hostileTexts() {
    constexpr qsizetype kLength = 100000;
    return {
        {"one word of 100 000 letters", QString(kLength, u'ж')},
        {"a flood of right-to-left overrides", u'a' + QString(kLength, QChar(0x202E))},
        {"a flood of combining marks", u'a' + QString(kLength, QChar(0x0301))},
        {"a flood of zero-width characters", u'a' + QString(kLength, QChar(0x200B))},
    };
}

// Whether a text is as short as the longest a screen shows, and stacks no more marks than the rule
// keeps: what a screen can lay out within a frame.
inline bool layableText(const QString& text) {
    if (text.size() > 2 * ui::components::shown::kParagraphChars + 16)  // a code point may take two
        return false;
    qsizetype inARow = 0;
    for (const uint codePoint : text.toUcs4()) {
        const auto category = QChar::category(codePoint);
        const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
                          category == QChar::Mark_Enclosing || category == QChar::Other_Format;
        inARow = mark ? inARow + 1 : 0;
        if (inARow > ui::components::shown::kMarksInARow)
            return false;
    }
    return true;
}

// Every text in a value handed to QML: plain texts, lists (typed ones too) and maps of them, the
// properties of a gadget and of an object, however deep; `onText` sees each.
inline void forEachText(const QVariant& value, const std::function<void(const QString&)>& onText, int depth = 0) {
    if (depth > 4)
        return;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QString>()) {
        onText(value.toString());
    } else if (type == QMetaType::fromType<QStringList>()) {
        for (const QString& text : value.toStringList())
            onText(text);
    } else if (type == QMetaType::fromType<QVariantList>()) {
        for (const QVariant& item : value.toList())
            forEachText(item, onText, depth + 1);
    } else if (type == QMetaType::fromType<QVariantMap>()) {
        for (const QVariant& item : value.toMap())
            forEachText(item, onText, depth + 1);
    } else if (QMetaType::canConvert(type, QMetaType::fromType<QSequentialIterable>())) {
        for (const QVariant& item : value.value<QSequentialIterable>())
            forEachText(item, onText, depth + 1);
    } else if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        if (const QObject* object = value.value<QObject*>()) {
            const QMetaObject* meta = object->metaObject();
            for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
                forEachText(meta->property(i).read(object), onText, depth + 1);
        }
    } else if (const QMetaObject* gadget = type.metaObject(); gadget && type.flags().testFlag(QMetaType::IsGadget)) {
        for (int i = 0; i < gadget->propertyCount(); ++i)
            forEachText(gadget->property(i).readOnGadget(value.constData()), onText, depth + 1);
    }
}

// The texts of `value` that no screen could lay out in time; empty when every one is bounded.
inline QStringList unboundedTexts(const QVariant& value) {
    QStringList found;
    forEachText(value, [&](const QString& text) {
        if (!layableText(text))
            found << text.left(40) + QStringLiteral("… (") + QString::number(text.size()) + u')';
    });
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

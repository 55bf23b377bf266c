#include "ui/components/FailureMenu.h"

#include "model/TextRules.h"
#include "ui/components/QmlValues.h"

#include <QVariantMap>

namespace velmora::ui::components {

namespace {

bool isBlank(const QString& text) { return model::text::trim(text).isEmpty(); }

}  // namespace

void FailureMenu::setKnowledge(std::optional<geo::Knowledge> knowledge) {
    knowledge_ = std::move(knowledge);
    Q_EMIT shownChanged();
}

void FailureMenu::setSelected(std::optional<QString> selected) {
    if (selected == selected_)
        return;
    selected_ = std::move(selected);
    Q_EMIT shownChanged();
}

void FailureMenu::setVehicleType(std::optional<QString> vehicleType) {
    if (vehicleType == vehicleType_)
        return;
    vehicleType_ = std::move(vehicleType);
    Q_EMIT shownChanged();
}

void FailureMenu::setExtra(QList<FailureOption> extra) {
    if (extra == extra_)
        return;
    extra_ = std::move(extra);
    Q_EMIT shownChanged();
}

QString FailureMenu::title() const {
    if (knowledge_)
        if (const auto failure = knowledge_->failure(selected_))
            return failure->title;
    for (const FailureOption& option : extra_)
        if (option.code == selected_)
            return option.label;
    return QStringLiteral(u"—");
}

QList<FailureOption> FailureMenu::items() const {
    QList<FailureOption> results;
    if (knowledge_)
        for (const geo::FailureType& failure : knowledge_->searchFailures(query_, vehicleType_))
            results.append({failure.code, failure.title});
    if (!isBlank(query_))
        return results;
    QList<FailureOption> all;
    for (const FailureOption& option : extra_)
        if (!option.code)
            all.append(option);
    all.append(results);
    for (const FailureOption& option : extra_)
        if (option.code)
            all.append(option);
    return all;
}

void FailureMenu::tapField() {
    open_ = !open_;
    if (open_)
        query_.clear();
    Q_EMIT shownChanged();
}

void FailureMenu::edit(const QString& text) {
    query_ = text;
    open_ = true;
    Q_EMIT shownChanged();
}

void FailureMenu::dismiss() {
    if (!open_)
        return;
    open_ = false;
    Q_EMIT shownChanged();
}

void FailureMenu::pick(int index) {
    const QList<FailureOption> shown = items();
    if (index < 0 || index >= shown.size())
        return;
    const std::optional<QString> code = shown[index].code;
    dismiss();
    Q_EMIT picked(textOrNull(code));
}

QVariant FailureMenu::knowledgeValue() const { return knowledge_ ? QVariant::fromValue(*knowledge_) : QVariant(); }

void FailureMenu::setKnowledgeValue(const QVariant& value) {
    setKnowledge(value.canConvert<geo::Knowledge>() ? std::optional(value.value<geo::Knowledge>()) : std::nullopt);
}

QVariant FailureMenu::selectedValue() const { return textOrNull(selected_); }

void FailureMenu::setSelectedValue(const QVariant& value) { setSelected(optionalText(value)); }

QVariant FailureMenu::vehicleTypeValue() const { return textOrNull(vehicleType_); }

void FailureMenu::setVehicleTypeValue(const QVariant& value) { setVehicleType(optionalText(value)); }

QVariantList FailureMenu::extraValue() const {
    QVariantList list;
    for (const FailureOption& option : extra_)
        list.append(
            QVariantMap{{QStringLiteral("code"), textOrNull(option.code)}, {QStringLiteral("label"), option.label}});
    return list;
}

void FailureMenu::setExtraValue(const QVariantList& value) {
    QList<FailureOption> extra;
    for (const QVariant& entry : value) {
        const QVariantMap map = entry.toMap();
        extra.append({optionalText(map.value(QStringLiteral("code"))), map.value(QStringLiteral("label")).toString()});
    }
    setExtra(std::move(extra));
}

QVariantList FailureMenu::itemsValue() const {
    QVariantList list;
    for (const FailureOption& option : items())
        list.append(option.label);
    return list;
}

}  // namespace velmora::ui::components

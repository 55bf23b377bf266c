/*
 * Works out what a failure picker shows from the knowledge, the vehicle type, the extras and the
 * search text. Title and entries are computed at each read, so a changed input only has to emit
 * `shownChanged`. Enter chooses through `pick()`, which reports a code and leaves `selected_` as
 * it is.
 */
#include "ui/components/FailureMenu.h"

#include "model/TextRules.h"
#include "ui/components/QmlValues.h"
#include "ui/components/ShownRows.h"

namespace velmora::ui::components {

namespace {

bool isBlank(const QString& text) { return model::text::trim(text).isEmpty(); }

}  // namespace

void FailureMenu::setKnowledge(std::optional<geo::Knowledge> knowledge) {
    // Not compared with the old value, so the signal goes out even for equal knowledge.
    knowledge_ = std::move(knowledge);
    Q_EMIT shownChanged();
}

void FailureMenu::setSelected(const QString& selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    Q_EMIT shownChanged();
}

void FailureMenu::setVehicleType(const QString& vehicleType) {
    if (vehicleType == vehicleType_)
        return;
    vehicleType_ = vehicleType;
    Q_EMIT shownChanged();
}

void FailureMenu::setExtra(const QList<FailureOption>& extra) {
    if (extra == extra_)
        return;
    extra_ = extra;
    Q_EMIT shownChanged();
}

QString FailureMenu::title() const {
    if (knowledge_)
        if (const auto failure = knowledge_->failure(nonEmpty(selected_)))
            return shown::line(failure->title);
    // With an empty `selected_` this loop finds the first extra without a code, so a choice such
    // as "any" shows its own label, not the dash.
    for (const FailureOption& option : extra_)
        if (option.code == selected_)
            return option.label;
    return QStringLiteral(u"—");
}

QList<FailureOption> FailureMenu::items() const {
    QList<FailureOption> results;
    if (knowledge_)
        results = shownRows(knowledge_->searchFailures(query_, nonEmpty(vehicleType_)), ReadFrom::Top,
                            [](const geo::FailureType& failure, shown::ScreenGlyphs& glyphs) {
                                return FailureOption{failure.code, shown::bounded(failure.title, shown::kLine, glyphs)};
                            });
    if (!isBlank(query_))
        return results;
    QList<FailureOption> all;
    for (const FailureOption& option : extra_)
        if (option.code.isEmpty())
            all.append(option);
    all.append(results);
    for (const FailureOption& option : extra_)
        if (!option.code.isEmpty())
            all.append(option);
    return all;
}

QList<QString> FailureMenu::itemLabels() const {
    QList<QString> labels;
    for (const FailureOption& option : items())
        labels.append(option.label);
    return labels;
}

void FailureMenu::tapField() {
    open_ = !open_;
    if (open_)
        query_.clear();
    Q_EMIT shownChanged();
}

void FailureMenu::edit(const QString& text) {
    query_ = text;
    // Without this an edit of a closed field would not show: `fieldText()` gives the title until
    // the menu is open.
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
    // One copy of the entries serves both the range check and the code, which is read before
    // `dismiss()` emits and its handlers can change the inputs. A search that found nothing leaves
    // the menu open.
    const QList<FailureOption> shown = items();
    if (index < 0 || index >= shown.size())
        return;
    const QString code = shown[index].code;
    dismiss();
    Q_EMIT picked(code);
}

void FailureMenu::submit() {
    // The query outlives a dismissal, so without `open_` Enter could pick from a closed menu.
    if (open_ && !query_.trimmed().isEmpty())
        pick(0);
}

QVariant FailureMenu::knowledgeValue() const { return knowledge_ ? QVariant::fromValue(*knowledge_) : QVariant(); }

void FailureMenu::setKnowledgeValue(const QVariant& value) {
    setKnowledge(value.canConvert<geo::Knowledge>() ? std::optional(value.value<geo::Knowledge>()) : std::nullopt);
}

}  // namespace velmora::ui::components

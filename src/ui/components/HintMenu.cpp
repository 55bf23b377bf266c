/*
 * Filters suggestions by the typed text and moves a highlight over the matches. A changed text or
 * list is filtered again before `changed` goes out, so readers get fresh entries. Hiding has no
 * flag of its own: it clears the stored focus.
 */
#include "ui/components/HintMenu.h"

#include "geo/VehicleHints.h"
#include "model/TextRules.h"

#include <algorithm>

namespace velmora::ui::components {

HintMenu::HintMenu(QObject* parent) : QObject(parent) { refilter(); }

void HintMenu::setValue(const QString& value) {
    if (value == value_)
        return;
    value_ = value;
    refilter();
    Q_EMIT changed();
}

void HintMenu::setSuggestions(const QStringList& suggestions) {
    if (suggestions == suggestions_)
        return;
    suggestions_ = suggestions;
    refilter();
    Q_EMIT changed();
}

void HintMenu::setFocused(bool focused) {
    if (focused == focused_)
        return;
    focused_ = focused;
    highlighted_ = -1;
    Q_EMIT changed();
}

bool HintMenu::expanded() const {
    if (!focused_ || filtered_.isEmpty())
        return false;
    return !(filtered_.size() == 1 && model::text::equalsIgnoringCase(filtered_.front(), model::text::trim(value_)));
}

void HintMenu::step(int by) {
    if (!expanded())
        return;
    // With three entries the index runs from -1 to 2; a step past either end changes nothing and
    // emits nothing.
    const int next = std::clamp(highlighted_ + by, -1, int(filtered_.size()) - 1);
    if (next == highlighted_)
        return;
    highlighted_ = next;
    Q_EMIT changed();
}

QString HintMenu::pick(int index) {
    // Copied before `dismiss()` emits, as a handler may change the entries; an index out of range
    // gives an empty string.
    const QString entry = filtered_.value(index);
    dismiss();
    return entry;
}

void HintMenu::dismiss() { setFocused(false); }

// A highlight belongs to the entries it was moved through: new ones, or the menu shown anew, start
// from the typed text again.
void HintMenu::refilter() {
    filtered_ = geo::VehicleHints::matches(suggestions_, value_, kLimit);
    highlighted_ = -1;
}

}  // namespace velmora::ui::components

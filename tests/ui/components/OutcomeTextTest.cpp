/*
 * Checks the text outcomeText gives for a request's outcome and cancel reason, or that it gives
 * none. In these rows the reason changes the text only beside CANCELLED.
 */
#include "ui/components/OutcomeText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace components = velmora::ui::components;
namespace model = velmora::model;

namespace {

TEST(OutcomeText, SaysOnlyWhatTheStateDoesNot) {
    // The long reason comes out as 120 characters: 10 of the key's prefix, 109 of the reason and
    // the ellipsis.
    const struct {
        std::optional<model::Outcome> outcome;
        std::optional<QString> reason;
        // No value means nothing to show. Comparing optionals keeps that apart from an empty
        // string, which would fail the row.
        std::optional<QString> text;
    } cases[] = {
        {model::Outcome::HELPED, std::nullopt, u"Помогли"_s},
        {model::Outcome::HELPED, u"self"_s, u"Помогли"_s},
        {model::Outcome::CANCELLED, u"changed"_s, u"Передумал"_s},
        {model::Outcome::CANCELLED, u"outside"_s, u"Помогли мимо системы"_s},
        {model::Outcome::CANCELLED, u"bored"_s, u"my.cancel.bored"_s},  // no text: the key shows
        // and the service's value in it is bounded as a line
        {model::Outcome::CANCELLED, QString(100000, u'ж'), u"my.cancel."_s + QString(109, u'ж') + u'…'},
        {model::Outcome::CANCELLED, std::nullopt, std::nullopt},
        {model::Outcome::SOLVED_REMOTELY, std::nullopt, std::nullopt},
        {model::Outcome::EXPIRED, u"self"_s, std::nullopt},
        {std::nullopt, u"self"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        model::RequestDto request;
        request.outcome = c.outcome;
        request.cancelReason = c.reason;
        EXPECT_EQ(components::outcomeText(request), c.text) << c.reason.value_or(u"-"_s).toStdString();
    }
}

}  // namespace

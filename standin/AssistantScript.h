#pragma once

#include <QList>
#include <QString>

#include "model/OrderedMap.h"
#include "model/Record.h"

namespace velmora::standin {

// What the assistant knows about one failure type beyond the reference base.
struct ScriptedFailure {
    QList<QString> keywords{};  // word stems, lower case, "ё" written as "е"
    QList<QString> questions{};
    QString urgencyReason{};
    bool operator==(const ScriptedFailure&) const = default;
};

constexpr auto describe(model::RecordTag<ScriptedFailure>) {
    using model::field;
    using R = ScriptedFailure;
    return std::tuple{field("keywords", &R::keywords), field("questions", &R::questions),
                      field("urgencyReason", &R::urgencyReason)};
}

// The assistant's script: per failure code its words and questions, and its replies by key.
struct AssistantScript {
    model::OrderedMap<ScriptedFailure> failures{};
    model::OrderedMap<QString> texts{};
    bool operator==(const AssistantScript&) const = default;

    QString text(QStringView key) const;  // empty for a key the script lacks
};

constexpr auto describe(model::RecordTag<AssistantScript>) {
    using model::required;
    using R = AssistantScript;
    return std::tuple{required("failures", &R::failures), required("texts", &R::texts)};
}

}  // namespace velmora::standin

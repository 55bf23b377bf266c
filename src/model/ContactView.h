#pragma once

#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// The other side of a request once a helper is chosen. Present texts count, empty ones too.
struct ContactView {
    QString displayName{};
    std::optional<QString> phone{};
    std::optional<QString> telegram{};
    std::optional<QString> vk{};
    std::optional<QString> plate{};

    bool operator==(const ContactView&) const = default;
};

constexpr auto describe(RecordTag<ContactView>) {
    using R = ContactView;
    return std::tuple{required("displayName", &R::displayName), field("phone", &R::phone),
                      field("telegram", &R::telegram), field("vk", &R::vk), field("plate", &R::plate)};
}

}  // namespace velmora::model

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include <optional>

#include "geo/Knowledge.h"
#include "model/ProDto.h"
#include "ui/components/KeyedListModel.h"
#include "ui/components/ShownText.h"

namespace velmora::ui::screens {

// What one professional's card reads.
struct ProCard {
    Q_GADGET
    QML_VALUE_TYPE(proCard)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QStringList services MEMBER services)
    Q_PROPERTY(QString callLabel MEMBER callLabel)
    Q_PROPERTY(bool canCall MEMBER canCall)
    Q_PROPERTY(QString phone MEMBER phone)

public:
    qint64 id = 0;
    QString title;         // the kind's emoji and the name
    QString detail;        // the distance, and the note whenever there is one, even an empty one
    QStringList services;  // failure titles, or the codes the reference base does not know
    QString callLabel;
    bool canCall = false;  // the phone leaves something to dial
    QString phone;

    bool operator==(const ProCard&) const = default;
};

// The card's service texts take their colour emoji from `glyphs`, what the list as a whole may draw.
ProCard proCard(const model::ProDto& pro, const std::optional<geo::Knowledge>& knowledge,
                components::shown::ScreenGlyphs& glyphs);

using ProRows = components::KeyedRows<ProCard, &ProCard::id>;

}  // namespace velmora::ui::screens

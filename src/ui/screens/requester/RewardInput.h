#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora::ui::screens {

// The reward field keeps decimal digits only, of any script, as the driver typed them.
QString rewardDigits(QStringView edited);

// What the field publishes: nothing when empty, else the whole roubles. A number beyond 32 bits is
// refused rather than published as no reward, so the driver never offers less than they typed.
struct RewardReading {
    std::optional<qint32> rub;
    bool tooLarge = false;
};

RewardReading readReward(QStringView digits);

}  // namespace velmora::ui::screens

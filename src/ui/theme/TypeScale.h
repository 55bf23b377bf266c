#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QMetaType>

namespace velmora::ui::theme {

// The Material 3 type scale, sizes in device-independent pixels.
struct TypeScale {
    Q_GADGET
    QML_VALUE_TYPE(typeScale)
    Q_PROPERTY(QFont displayLarge MEMBER displayLarge)
    Q_PROPERTY(QFont displayMedium MEMBER displayMedium)
    Q_PROPERTY(QFont displaySmall MEMBER displaySmall)
    Q_PROPERTY(QFont headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(QFont headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(QFont headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(QFont titleLarge MEMBER titleLarge)
    Q_PROPERTY(QFont titleMedium MEMBER titleMedium)
    Q_PROPERTY(QFont titleSmall MEMBER titleSmall)
    Q_PROPERTY(QFont bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(QFont bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(QFont bodySmall MEMBER bodySmall)
    Q_PROPERTY(QFont labelLarge MEMBER labelLarge)
    Q_PROPERTY(QFont labelMedium MEMBER labelMedium)
    Q_PROPERTY(QFont labelSmall MEMBER labelSmall)
    Q_PROPERTY(QFont code MEMBER code)
    Q_PROPERTY(QFont wheelCentre MEMBER wheelCentre)
    Q_PROPERTY(QFont wheelRow MEMBER wheelRow)

public:
    QFont displayLarge;
    QFont displayMedium;
    QFont displaySmall;
    QFont headlineLarge;
    QFont headlineMedium;
    QFont headlineSmall;
    QFont titleLarge;
    QFont titleMedium;
    QFont titleSmall;
    QFont bodyLarge;
    QFont bodyMedium;
    QFont bodySmall;
    QFont labelLarge;
    QFont labelMedium;
    QFont labelSmall;
    // Beside the scale, figures as their screens set them: a code read out at the roadside, its
    // digits apart (the meet code); the number wheels' chosen row and the ":" between them, and
    // their other rows, set back.
    QFont code;
    QFont wheelCentre;
    QFont wheelRow;

    bool operator==(const TypeScale&) const = default;
};

const TypeScale& typeScale();

// A style drawn heavier for a name or a title among its lines: the same size, spacing and family.
inline constexpr QFont::Weight kEmphasisWeight = QFont::DemiBold;
QFont emphasised(QFont style);
// A style in bold: a letter standing for a name, a figure read at a glance.
QFont bold(QFont style);

}  // namespace velmora::ui::theme

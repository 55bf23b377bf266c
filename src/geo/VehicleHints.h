#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace velmora::geo {

// One colour of the built-in palette: a lower-case Russian name and "#RRGGBB".
struct NamedColor {
    QString name;
    QString hex;
};

// The built-in catalogue for filling in a vehicle: makes with their models and the colour
// palette. It only suggests; vehicle fields stay free text. Safe to use from any thread.
class VehicleHints {
public:
    VehicleHints() = delete;

    // The makes in display order, as a new list on each call.
    static QStringList makes();
    // The models of the make whose name equals the trimmed text ignoring case; empty when none does.
    static QStringList modelsFor(QStringView make);

    // The palette in display order.
    static const QList<NamedColor>& colorHex();
    // The colour of a name, ignoring case, "ё"/"е" and white space at the ends.
    static std::optional<QString> hexFor(QStringView colorName);

    // Up to `limit` suggestions for a typed text: candidates beginning with it, then those
    // containing it, each group in list order, without repeats. An empty query gives the first
    // candidates as they stand.
    static QStringList matches(const QStringList& candidates, QStringView query, qint32 limit);
};

}  // namespace velmora::geo

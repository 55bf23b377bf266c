#pragma once

#include <QString>
#include <QStringView>

namespace velmora::geo {

// Number-plate rules. The standard rule is the Russian civilian plate written with the twelve
// Cyrillic letters that have Latin look-alikes; the other rule accepts any plate of capitals and
// digits (Soviet-era, foreign). Every operation is a pure function and safe on any thread.
class Plate {
public:
    Plate() = delete;

    // Upper-cases, drops white space and hyphen-minus, and maps Latin look-alikes to Cyrillic.
    static QString normalize(QStringView text);
    // Whether the whole text is a standard plate: letter, three digits, two letters, region 01..999.
    static bool isValid(QStringView text);

    // Upper-cases, trims, and turns every run of ASCII white space into one space.
    static QString normalizeOther(QStringView text);
    // Whether the whole text is 4..12 capitals, digits, inner spaces or hyphens with at least one digit.
    static bool isValidOther(QStringView text);
};

}  // namespace velmora::geo

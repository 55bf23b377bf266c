#pragma once

#include <QList>
#include <QString>

#include "ui/components/FieldText.h"

namespace velmora::test {

// Texts the service may hold in a field that a form starts from. Each goes back exactly as the
// service holds it while the user leaves its field alone, and the field shows all of it, so that an
// edit starts from the whole text: longer than the screens' one-line bound, or with more marks in a
// row than a shown text keeps. Only a text longer, or of more lines, than any field is laid out with
// shows bounded.
struct StoredText {
    const char* name;
    QString text;
    bool shownWhole;
};

inline QList<StoredText> storedTexts() {
    return {
        {"ordinary", QStringLiteral("Алексей Петров"), true},
        {"longer than a line shows", QStringLiteral("Эвакуатор ") + QString(130, u'Я'), true},
        {"nine combining marks in a row", QStringLiteral("Зое") + QString(9, QChar(0x0301)), true},
        {"longer than a field lays out", QString(ui::components::field::kWholeChars + 500, u'ж'), false},
        {"more lines than a field lays out", u'a' + QStringLiteral("\nb").repeated(40), false},
    };
}

// What a field holding `stored.text` must show.
inline bool showsAsItShould(const StoredText& stored, const QString& shown) {
    if (stored.shownWhole)
        return shown == stored.text;
    return shown.size() <= ui::components::field::kWholeChars + 1 && stored.text.startsWith(shown.chopped(1));
}

}  // namespace velmora::test

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QObject>
#include <QStringList>

namespace velmora::ui::components {

// Whether a choice row shows its labels as one segmented row or as wrapping chips: segments when
// every label, as wide as the widest one plus its padding, fits side by side in the width.
class ChoiceRowFit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Spelled as QML's list<string>: the QML checks take QStringList for another type.
    Q_PROPERTY(QList<QString> labels MEMBER labels_ NOTIFY inputsChanged)
    Q_PROPERTY(QFont font MEMBER font_ NOTIFY inputsChanged)
    Q_PROPERTY(qreal availableWidth MEMBER availableWidth_ NOTIFY inputsChanged)
    Q_PROPERTY(bool segmented READ segmented NOTIFY inputsChanged)

public:
    // The room a segment needs beside its label.
    static constexpr qreal kSegmentPadding = 40;

    using QObject::QObject;

    // An exact tie, and an unbounded width, stay segmented.
    static bool fitsSegmented(qreal widestLabel, qsizetype count, qreal availableWidth);

    bool segmented() const;

Q_SIGNALS:
    void inputsChanged();

private:
    QStringList labels_;
    QFont font_;
    qreal availableWidth_ = 0;
};

}  // namespace velmora::ui::components

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>

namespace velmora::ui::components {

// A number wheel's choice over first..last. The wheel starts on the value it is first shown with
// and from then on only follows the user's scrolling; each time the scrolling comes to rest it
// reports the centred value unless that is already the caller's `value`.
class WheelState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int first MEMBER first_ NOTIFY rangeChanged)
    Q_PROPERTY(int last MEMBER last_ NOTIFY rangeChanged)
    Q_PROPERTY(int value MEMBER value_ NOTIFY valueChanged)
    Q_PROPERTY(int count READ count NOTIFY rangeChanged)
    Q_PROPERTY(int startRow READ startRow NOTIFY started)

public:
    using QObject::QObject;

    int count() const { return last_ - first_ + 1; }
    int startRow() const { return startRow_; }

    // The centred row for the list's scroll position past its first row.
    Q_INVOKABLE int centredRow(qreal scrolled, qreal rowHeight) const;
    // The scrolling came to rest (or the wheel was first shown) with `row` centred.
    Q_INVOKABLE void settle(int row);
    // The row the mouse wheel's turn of `angleDelta` leads to from `row`: one a notch.
    Q_INVOKABLE int turned(int row, int angleDelta);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void report(int value);
    void rangeChanged();
    void valueChanged();
    void started();

private:
    int first_ = 0;
    int last_ = 0;
    int value_ = 0;
    int startRow_ = 0;
    int unturned_ = 0;
};

}  // namespace velmora::ui::components

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmora::ui::screens {

// The chat button's icons take turns: the robot alone, a cross-fade to the question mark, the
// question mark alone, a cross-fade back. `phase` runs from 0 to 1 over one period and restarts.
class ChatFade : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(double robot READ robot NOTIFY phaseChanged)
    Q_PROPERTY(int periodMs READ periodMs CONSTANT)

public:
    explicit ChatFade(QObject* parent = nullptr);

    // The robot icon's opacity at a phase; the question mark shows at one minus it.
    static double robotOpacity(double phase);

    double phase() const { return phase_; }
    void setPhase(double phase);
    double robot() const { return robotOpacity(phase_); }
    int periodMs() const { return 4000; }

Q_SIGNALS:
    void phaseChanged();

private:
    double phase_ = 0;
};

}  // namespace velmora::ui::screens

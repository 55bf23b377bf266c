#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>

namespace velmora::ui::components {

// Steps as they are read out: "1. first", "2. second", ...
QStringList numberedSteps(const QStringList& steps);

// The numbered steps of a steps section, folded after three until the "more" button is
// pressed. Unfolding belongs to the list: a different list folds again, the same one does not.
class StepsFold : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Spelled as QML's list<string>: the QML checks take QStringList for another type.
    Q_PROPERTY(QList<QString> steps READ steps WRITE setSteps NOTIFY changed)
    Q_PROPERTY(QStringList shown READ shown NOTIFY changed)
    Q_PROPERTY(QString moreLabel READ moreLabel NOTIFY changed)

public:
    using QObject::QObject;

    QStringList steps() const { return steps_; }
    void setSteps(const QStringList& steps);

    // "1. first", "2. second", ...: every step once unfolded, else the first three.
    QStringList shown() const;
    // The button's text while steps are hidden; empty when nothing is.
    QString moreLabel() const;

    Q_INVOKABLE void unfold();

Q_SIGNALS:
    void changed();

private:
    qsizetype hiddenCount() const;

    QStringList steps_;
    bool all_ = false;
};

}  // namespace velmora::ui::components

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmora::ui::components {

// A yes/no question asked before an action the user could not take back. Its model owns it and runs
// the action on a yes; the dialog bound to it shows while it is asked. A question about a block that
// went away (a request that moved on, a button no longer offered) closes for good: it does not come
// back by itself when the block does.
class Question : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the model whose action it confirms")
    Q_PROPERTY(bool asked READ asked NOTIFY askedChanged)

public:
    using QObject::QObject;

    bool asked() const { return asked_; }
    Q_INVOKABLE void ask() { setAsked(true); }
    Q_INVOKABLE void dismiss() { setAsked(false); }
    // The owner's word on whether the question's block still shows.
    void closeUnless(bool stillAskable);

Q_SIGNALS:
    void askedChanged();

private:
    void setAsked(bool asked);

    bool asked_ = false;
};

}  // namespace velmora::ui::components

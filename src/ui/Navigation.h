#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora::ui {

// What a screen may ask of the back stack. The shell's navigator implements it; a screen receives
// it as its `nav` and may hand it to its model, and a test gives a recording one.
class Navigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shell's navigator is given to every screen")

public:
    using QObject::QObject;

    // Each refuses (false, nothing changes) a route that fits no pattern of the route table.
    Q_INVOKABLE virtual bool navigate(const QString& route) = 0;
    // Pops the entries above the newest entry of `pattern` (that one too when inclusive), then
    // pushes `route`.
    Q_INVOKABLE virtual bool navigatePoppingUpTo(const QString& route, const QString& pattern, bool inclusive) = 0;
    // The route becomes the only entry.
    Q_INVOKABLE virtual bool navigateClearingStack(const QString& route) = 0;
    // Pops the top entry; the last entry stays.
    Q_INVOKABLE virtual bool back() = 0;
};

}  // namespace velmora::ui

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora::ui::screens {

// One side's verdict on a confirmed request, as the completion buttons hand it to their view.
namespace Completion {
Q_NAMESPACE
QML_ELEMENT

enum Result { Helped, NotHelped };
Q_ENUM_NS(Result)

}  // namespace Completion

// The verdict as the service reads it.
QString wireName(Completion::Result result);

}  // namespace velmora::ui::screens

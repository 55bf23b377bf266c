#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmora::ui::screens {

// Which block the profile's professional section shows; one at a time.
namespace ProBlock {
Q_NAMESPACE
QML_ELEMENT

enum Block {
    Connected,   // the user is a professional
    Pending,     // the application waits for the service's decision
    Form,        // the application form, opened by the user
    Invitation,  // the offer to apply, with the last decision's note
};
Q_ENUM_NS(Block)

}  // namespace ProBlock

}  // namespace velmora::ui::screens

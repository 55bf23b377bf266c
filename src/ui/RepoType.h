#pragma once

#include <QtQml/qqml.h>

#include "data/Repo.h"

namespace velmora::ui {

// QML only hands the session's repository on to the screen models; naming its type lets the QML
// checks see that what is handed on is what the models take.
struct RepoType {
    Q_GADGET
    QML_FOREIGN(velmora::data::Repo)
    QML_ANONYMOUS
};

}  // namespace velmora::ui

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "async/TaskScope.h"
#include "ui/components/KeyedListModel.h"

namespace velmora::data {
class Repo;
}

namespace velmora::ui::screens {

// The helper's inbox: the repository's list of dispatched requests as cards, refreshed once each
// time the screen is shown and then following the repository. Cards stay bound to their request's
// id across refreshes (moved and changed, never rebuilt).
class InboxScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen")
    Q_PROPERTY(velmora::ui::components::KeyedListModel* items READ items CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    explicit InboxScreenModel(data::Repo& repo, QObject* parent = nullptr);
    ~InboxScreenModel() override;

    // Refreshes the inbox once; the host calls it when the screen is shown.
    Q_INVOKABLE void start();
    // The route of the helper's view of the card's request.
    Q_INVOKABLE QString routeOf(qint64 requestId) const;

    components::KeyedListModel* items() { return &items_; }
    bool empty() const { return items_.count() == 0; }

Q_SIGNALS:
    void emptyChanged();

private:
    void rebuild();

    data::Repo& repo_;
    components::KeyedListModel items_;
    async::TaskScope scope_;  // last: the refresh unwinds while the rest is alive
};

}  // namespace velmora::ui::screens

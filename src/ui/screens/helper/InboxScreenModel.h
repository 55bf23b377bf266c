#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "ui/screens/ScreenModel.h"
#include "ui/screens/helper/InboxRow.h"

namespace velmora::ui::screens {

// The helper's inbox: the repository's list of dispatched requests as cards, refreshed once each
// time the screen is entered (a new model) and then following the repository. Cards stay bound to their request's
// id across refreshes (moved and changed, never rebuilt).
class InboxScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::ui::components::KeyedListModel* items READ items CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    // What the empty list says: nothing nearby, or that the inbox could not be loaded.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY emptyChanged)

public:
    explicit InboxScreenModel(QObject* parent = nullptr);
    ~InboxScreenModel() override;

    // Opens the helper's view of the card's request.
    Q_INVOKABLE void open(qint64 requestId);

    InboxRows* items() { return &items_; }
    bool empty() const { return items_.count() == 0; }
    QString emptyText() const;

Q_SIGNALS:
    void emptyChanged();

protected:
    void attached() override;

private:
    void rebuild();

    InboxRows items_;
};

}  // namespace velmora::ui::screens

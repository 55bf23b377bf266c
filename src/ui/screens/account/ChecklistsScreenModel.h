#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QSet>
#include <QString>

#include "ui/screens/ScreenModel.h"
#include "ui/screens/account/ChecklistCard.h"

namespace velmora::ui::screens {

// The checklists of the reference base, one card each, following the base as the repository
// replaces it. A card's steps unfold on a tap; a card keeps that while it stays in the list.
class ChecklistsScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::ui::components::KeyedListModel* cards READ cards CONSTANT)

public:
    explicit ChecklistsScreenModel(QObject* parent = nullptr);
    ~ChecklistsScreenModel() override;

    ChecklistCards* cards() { return &cards_; }
    bool isOpen(const QString& code) const { return open_.contains(code); }

    Q_INVOKABLE void toggle(const QString& code);

protected:
    void attached() override;

private:
    void rebuild();
    // Codes are the list's keys; each gets a number of its own the first time it shows.
    qint64 keyOf(const QString& code);

    ChecklistCards cards_;
    QSet<QString> open_;
    QHash<QString, qint64> keys_;
};

}  // namespace velmora::ui::screens

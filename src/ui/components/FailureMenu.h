#pragma once

#include "geo/Knowledge.h"
#include "ui/components/FailureOption.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace velmora::ui::components {

// The failure picker's menu: whether it shows, what the search field holds, and the entries on
// offer. The selection belongs to the caller; a pick only reports the code.
//
// From QML, `knowledge` holds a `geo::Knowledge` (or nothing); an empty `selected` or `vehicleType`
// stands for none.
class FailureMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant knowledge READ knowledgeValue WRITE setKnowledgeValue NOTIFY shownChanged)
    Q_PROPERTY(QString selected READ selected WRITE setSelected NOTIFY shownChanged)
    Q_PROPERTY(QString vehicleType READ vehicleType WRITE setVehicleType NOTIFY shownChanged)
    Q_PROPERTY(QList<velmora::ui::components::FailureOption> extra READ extra WRITE setExtra NOTIFY shownChanged)
    Q_PROPERTY(bool open READ open NOTIFY shownChanged)
    Q_PROPERTY(QString query READ query NOTIFY shownChanged)
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY shownChanged)
    // The entries' labels; spelled as QML's list<string>, which the QML checks take for another type
    // than QStringList.
    Q_PROPERTY(QList<QString> items READ itemLabels NOTIFY shownChanged)

public:
    using QObject::QObject;

    void setKnowledge(std::optional<geo::Knowledge> knowledge);
    QString selected() const { return selected_; }
    void setSelected(const QString& selected);
    QString vehicleType() const { return vehicleType_; }
    void setVehicleType(const QString& vehicleType);
    QList<FailureOption> extra() const { return extra_; }
    void setExtra(const QList<FailureOption>& extra);

    bool open() const { return open_; }
    QString query() const { return query_; }
    // The failure type's title, else the first extra option with the same code, else "—".
    QString title() const;
    // What the field shows: the search text while the menu is open, the title otherwise.
    QString fieldText() const { return open_ ? query_ : title(); }
    // A blank search lists the extras without a code, every failure type of the vehicle type, then
    // the extras with a code; a search lists only the failure types it finds.
    QList<FailureOption> items() const;
    QList<QString> itemLabels() const;

    // A tap on the field: opens with an empty search, or closes.
    Q_INVOKABLE void tapField();
    // The field's text as the user changed it; an edit of the shown title searches for the result.
    Q_INVOKABLE void edit(const QString& text);
    // A tap outside the menu; the search text stays until the next opening.
    Q_INVOKABLE void dismiss();
    // Closes the menu, then reports the entry's code.
    Q_INVOKABLE void pick(int index);
    // Enter in the search: picks what the search found first. A blank search has found nothing, and
    // its first entries are the caller's extras, which Enter must not choose for the user.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    // The picked code, empty for an extra choice without one.
    void picked(const QString& code);
    void shownChanged();

private:
    QVariant knowledgeValue() const;
    void setKnowledgeValue(const QVariant& value);
    std::optional<geo::Knowledge> knowledge_;
    QString selected_;
    QString vehicleType_;
    QList<FailureOption> extra_;
    bool open_ = false;
    QString query_;
};

}  // namespace velmora::ui::components

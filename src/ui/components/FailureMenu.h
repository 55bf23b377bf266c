#pragma once

#include "geo/Knowledge.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace velmora::ui::components {

// One entry of the failure picker: a failure-type code (none for an extra choice such as "any")
// and the text shown for it.
struct FailureOption {
    std::optional<QString> code;
    QString label;

    bool operator==(const FailureOption&) const = default;
};

// The failure picker's menu: whether it shows, what the search field holds, and the entries on
// offer. The selection belongs to the caller; a pick only reports the code.
//
// From QML, `knowledge` holds a `geo::Knowledge` (or nothing), `selected` and `vehicleType` a text
// or null, `extra` a list of {code, label} with a null code for a choice without one.
class FailureMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant knowledge READ knowledgeValue WRITE setKnowledgeValue NOTIFY shownChanged)
    Q_PROPERTY(QVariant selected READ selectedValue WRITE setSelectedValue NOTIFY shownChanged)
    Q_PROPERTY(QVariant vehicleType READ vehicleTypeValue WRITE setVehicleTypeValue NOTIFY shownChanged)
    Q_PROPERTY(QVariantList extra READ extraValue WRITE setExtraValue NOTIFY shownChanged)
    Q_PROPERTY(bool open READ open NOTIFY shownChanged)
    Q_PROPERTY(QString query READ query NOTIFY shownChanged)
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY shownChanged)
    Q_PROPERTY(QVariantList items READ itemsValue NOTIFY shownChanged)

public:
    using QObject::QObject;

    void setKnowledge(std::optional<geo::Knowledge> knowledge);
    void setSelected(std::optional<QString> selected);
    void setVehicleType(std::optional<QString> vehicleType);
    void setExtra(QList<FailureOption> extra);

    bool open() const { return open_; }
    QString query() const { return query_; }
    // The failure type's title, else the first extra option with the same code, else "—".
    QString title() const;
    // What the field shows: the search text while the menu is open, the title otherwise.
    QString fieldText() const { return open_ ? query_ : title(); }
    // A blank search lists the extras without a code, every failure type of the vehicle type, then
    // the extras with a code; a search lists only the failure types it finds.
    QList<FailureOption> items() const;

    // A tap on the field: opens with an empty search, or closes.
    Q_INVOKABLE void tapField();
    // The field's text as the user changed it; an edit of the shown title searches for the result.
    Q_INVOKABLE void edit(const QString& text);
    // A tap outside the menu; the search text stays until the next opening.
    Q_INVOKABLE void dismiss();
    // Closes the menu, then reports the entry's code.
    Q_INVOKABLE void pick(int index);

Q_SIGNALS:
    // The picked code, or null for an extra choice without one.
    void picked(const QVariant& code);
    void shownChanged();

private:
    QVariant knowledgeValue() const;
    void setKnowledgeValue(const QVariant& value);
    QVariant selectedValue() const;
    void setSelectedValue(const QVariant& value);
    QVariant vehicleTypeValue() const;
    void setVehicleTypeValue(const QVariant& value);
    QVariantList extraValue() const;
    void setExtraValue(const QVariantList& value);
    QVariantList itemsValue() const;

    std::optional<geo::Knowledge> knowledge_;
    std::optional<QString> selected_;
    std::optional<QString> vehicleType_;
    QList<FailureOption> extra_;
    bool open_ = false;
    QString query_;
};

}  // namespace velmora::ui::components

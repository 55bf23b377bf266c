#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariant>

#include <optional>

#include "async/TaskScope.h"
#include "model/LatLon.h"
#include "model/ProDto.h"
#include "ui/components/FailureOption.h"
#include "ui/screens/ScreenModel.h"
#include "ui/screens/account/ProCard.h"

namespace velmora::ui::screens {

// Professionals near the user, filtered by the failure they help with, each with a call button.
// Every entry starts with all kinds and loads once; each change of the filter abandons the load
// in flight and starts the next, showing the loading state again. A failed load ends it with the
// failure shown and a retry; a later load that brings the list takes the failure back. An abandoned
// load has no failure to show.
class ProsScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // A `geo::Knowledge` for the failure picker, or undefined until the reference base is loaded.
    Q_PROPERTY(QVariant knowledge READ knowledgeValue NOTIFY knowledgeChanged)
    Q_PROPERTY(bool showsFilter READ showsFilter NOTIFY knowledgeChanged)
    // The failure code the list is filtered by, or empty for all.
    Q_PROPERTY(QString filter READ filterText WRITE setFilterText NOTIFY filterChanged)
    // The picker's choice of all kinds, without a code.
    Q_PROPERTY(QList<velmora::ui::components::FailureOption> filterChoices READ filterChoices CONSTANT)
    // Rows keyed by the professional's id: title, detail, services, callLabel, canCall, phone.
    Q_PROPERTY(velmora::ui::components::KeyedListModel* pros READ prosModel CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged)
    // The loading indicator shows only while no failure does; a load that follows a failure shows on
    // the retry button, which waits meanwhile.
    Q_PROPERTY(bool spinnerShown READ spinnerShown NOTIFY progressChanged)
    Q_PROPERTY(bool retryShown READ retryShown NOTIFY progressChanged)

public:
    // What the screen runs; a later success takes back its own failure.
    enum class Action { Load };
    Q_ENUM(Action)

    explicit ProsScreenModel(QObject* parent = nullptr);
    ~ProsScreenModel() override;

    const std::optional<QString>& filter() const { return filter_; }
    void setFilter(std::optional<QString> filter);
    bool showsFilter() const;
    static QList<components::FailureOption> filterChoices();
    ProRows* prosModel() { return &rows_; }
    const std::optional<QList<model::ProDto>>& pros() const { return pros_; }
    bool empty() const { return pros_ && pros_->isEmpty(); }
    bool spinnerShown() const { return loading() && error().isEmpty(); }
    bool retryShown() const { return !error().isEmpty() && !pros_; }

    Q_INVOKABLE void call(const QString& phone);

Q_SIGNALS:
    void knowledgeChanged();
    void filterChanged();
    void listChanged();
    void progressChanged();

protected:
    void attached() override;

    void reload() override;

private:
    QCoro::Task<model::LatLon> origin();
    void setList(std::optional<QList<model::ProDto>> pros);
    void rebuildRows();
    QVariant knowledgeValue() const;
    QString filterText() const { return filter_.value_or(QString()); }
    void setFilterText(const QString& filter);

    std::optional<QString> filter_;
    std::optional<QList<model::ProDto>> pros_;
    ProRows rows_;
    async::Job load_;
};

}  // namespace velmora::ui::screens

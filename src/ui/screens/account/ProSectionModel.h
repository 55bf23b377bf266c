#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

#include "async/TaskScope.h"
#include "ui/Navigation.h"
#include "ui/components/ErrorLine.h"
#include "ui/screens/account/ProApplication.h"
#include "ui/screens/account/ProBlock.h"

namespace velmora::data {
class Repo;
}

namespace velmora::ui::screens {

// The profile's block for applying as a professional and following the application. The service's
// decision arrives in the user record; until then the form keeps what was typed (in the screen's
// saved state, so it outlives the trip to the point picker for the base point, and for the signed-in
// account, so it outlives leaving the profile).
class ProSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the profile screen's model")
    Q_PROPERTY(velmora::ui::screens::ProBlock::Block block READ block NOTIFY changed)
    Q_PROPERTY(QString connectedText READ connectedText NOTIFY changed)
    Q_PROPERTY(QString invitationText READ invitationText NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    // The trades' chips and the index of the chosen one (-1 before a choice).
    Q_PROPERTY(QList<QString> kindLabels READ kindLabels CONSTANT)
    Q_PROPERTY(int kindIndex READ kindIndex NOTIFY changed)
    Q_PROPERTY(QString pointLabel READ pointLabel NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(bool errorShown READ errorShown NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // Grows with each failure, the same text again included: the section brings its error into view.
    Q_PROPERTY(int failures READ failures NOTIFY failed)

public:
    explicit ProSectionModel(data::Repo& repo, QObject* parent = nullptr);
    ~ProSectionModel() override;

    // Restores what saveState() gave (else starts from the user's phone) and starts taking the
    // base point from the picker.
    void start(const QVariantMap& saved);
    QVariantMap saveState() const;

    Q_INVOKABLE void openForm();
    Q_INVOKABLE void chooseKind(const QString& kind);
    Q_INVOKABLE void chooseKindAt(int index);
    // The point picker for the base, at the point the form holds.
    Q_INVOKABLE void pickBase(velmora::ui::Navigation* nav) const;
    // Sends the application unless one is already on its way.
    Q_INVOKABLE void send();

    ProBlock::Block block() const;
    QString connectedText() const;
    QString invitationText() const;
    QString name() const { return form_.name; }
    void setName(const QString& name);
    // The user's phone the form starts from is the service's text: sent whole unless it is changed.
    QString phone() const;
    void setPhone(const QString& phone);
    QString note() const { return form_.note; }
    void setNote(const QString& note);
    QStringList kindLabels() const;
    int kindIndex() const { return form_.kind ? int(kProKinds.indexOf(*form_.kind)) : -1; }
    QString pointLabel() const;
    bool sending() const { return sending_; }
    bool errorShown() const { return error_.shown(); }
    QString error() const { return error_.text(); }
    int failures() const { return error_.failures(); }
    const ProForm& form() const { return form_; }
    bool isOpen() const { return open_; }

Q_SIGNALS:
    void changed();
    void failed();

private:
    void takePicked();
    void edit(QString ProForm::*field, const QString& value);
    // A failure's text, or none after a success.
    void finishSending(std::optional<QString> failure);
    void fail(const QString& message);

    data::Repo& repo_;
    bool open_ = false;
    ProForm form_;
    bool sending_ = false;
    components::ErrorLine error_;
    async::TaskScope scope_;  // last: its tasks unwind while the members above are alive
};

}  // namespace velmora::ui::screens

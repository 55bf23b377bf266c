/*
 * Keeps the professional application form from restoring to sending. `start` fills the form and
 * connects to the repository, so it has to run before picked points or user changes can reach this
 * model. Edits and answers then change the members and emit the single `changed` signal. The block
 * shown is not stored: it is derived from the repository's user and `open_`.
 */
#include "ui/screens/account/ProSectionModel.h"

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "strings/Strings.h"
#include "ui/Navigation.h"
#include "ui/components/FieldText.h"
#include "ui/components/ShownText.h"
#include "ui/screens/account/ReportedTask.h"

namespace velmora::ui::screens {

namespace {

const QString kPro = QStringLiteral("pro");

// The trade and the base point get keys only when they are set; `restoredForm` reads a missing key
// as "not chosen", so no placeholder value may be written for them.
QVariantMap savedForm(bool open, const ProForm& form) {
    QVariantMap saved{{QStringLiteral("open"), open},
                      {QStringLiteral("name"), form.name},
                      {QStringLiteral("phone"), form.phone},
                      {QStringLiteral("note"), form.note}};
    if (form.kind)
        saved.insert(QStringLiteral("kind"), *form.kind);
    if (form.base) {
        saved.insert(QStringLiteral("lat"), form.base->lat);
        saved.insert(QStringLiteral("lon"), form.base->lon);
    }
    return saved;
}

ProForm restoredForm(const QVariantMap& saved) {
    ProForm form;
    form.name = saved.value(QStringLiteral("name")).toString();
    form.phone = saved.value(QStringLiteral("phone")).toString();
    form.note = saved.value(QStringLiteral("note")).toString();
    const QString kind = saved.value(QStringLiteral("kind")).toString();
    // A missing key reads as an empty string, which is not in the list, so the trade stays unset.
    // A saved trade that is no longer offered is dropped the same way.
    if (kProKinds.contains(kind))
        form.kind = kind;
    const QVariant lat = saved.value(QStringLiteral("lat"));
    const QVariant lon = saved.value(QStringLiteral("lon"));
    // Both coordinates are needed; a missing key gives an invalid variant, which keeps an absent
    // point from turning into 0, 0.
    if (lat.isValid() && lon.isValid())
        form.base = model::LatLon{lat.toDouble(), lon.toDouble()};
    return form;
}

}  // namespace

ProSectionModel::ProSectionModel(data::Repo& repo, QObject* parent)
    : QObject(parent), repo_(repo), error_(Strings::get(QStringLiteral("common.failed"))) {}

// What was typed outlives the profile left by back as well, for as long as the account is signed in;
// a section that goes with the session it belonged to keeps nothing for the next one.
ProSectionModel::~ProSectionModel() {
    if (repo_.me())
        repo_.account().keepUnsentForm(kPro, savedForm(open_, form_));
}

void ProSectionModel::start(const QVariantMap& saved) {
    // The screen's saved state comes first, then the form kept by the account, then a fresh form
    // with the user's phone. `savedForm` writes its keys even for blank texts, so a saved form is
    // never an empty map and a phone the user cleared is not filled in again.
    QVariantMap own = saved.value(kPro).toMap();
    if (own.isEmpty())
        own = repo_.account().unsentForm(kPro).toMap();
    if (own.isEmpty()) {
        form_.phone = repo_.me() ? repo_.me()->phone.value_or(QString()) : QString();
    } else {
        open_ = own.value(QStringLiteral("open")).toBool();
        form_ = restoredForm(own);
    }
    connect(&repo_, &data::Repo::meChanged, this, &ProSectionModel::changed);
    connect(&repo_, &data::Repo::pickedChanged, this, &ProSectionModel::takePicked);
    // A point may have been picked before the connection above existed. Taking it after the
    // restore also keeps `restoredForm` from overwriting it with the old base.
    takePicked();
    Q_EMIT changed();
}

QVariantMap ProSectionModel::saveState() const { return {{kPro, savedForm(open_, form_)}}; }

void ProSectionModel::takePicked() {
    // A copy, so the point can still be read after `clearPicked`. Points picked for another
    // purpose stay in the repository.
    const std::optional<data::Picked> picked = repo_.picked();
    if (!picked || picked->purpose != kPro)
        return;
    repo_.clearPicked();
    form_.base = picked->point;
    Q_EMIT changed();
}

void ProSectionModel::openForm() {
    open_ = true;
    Q_EMIT changed();
}

void ProSectionModel::chooseKind(const QString& kind) {
    if (!kProKinds.contains(kind) || form_.kind == kind)
        return;
    form_.kind = kind;
    Q_EMIT changed();
}

void ProSectionModel::chooseKindAt(int index) {
    if (index >= 0 && index < kProKinds.size())
        chooseKind(kProKinds[index]);
}

// One setter for the text fields, chosen by member pointer. An unchanged value emits nothing, so
// writing back what is already held does not set off another round of updates.
void ProSectionModel::edit(QString ProForm::*field, const QString& value) {
    if (form_.*field == value)
        return;
    form_.*field = value;
    Q_EMIT changed();
}

void ProSectionModel::setName(const QString& name) { edit(&ProForm::name, name); }
QString ProSectionModel::phone() const { return components::field::holding(form_.phone); }

void ProSectionModel::setPhone(const QString& phone) {
    // The typed text is combined with the stored phone before the comparison in `edit`; `phone()`
    // reads it back through `field::holding`, so the getter and setter have to change together.
    edit(&ProForm::phone, components::field::after(form_.phone, phone));
}
void ProSectionModel::setNote(const QString& note) { edit(&ProForm::note, note); }

void ProSectionModel::pickBase(Navigation* nav) const {
    if (nav)
        nav->openPicker(kPro, form_.base);
}

void ProSectionModel::send() {
    if (sending_)
        return;
    // An incomplete form fails before `sending_` is set, so the user can correct it and press
    // again at once.
    const std::optional<model::ProApplyDto> application = proApplication(form_);
    if (!application) {
        fail(Strings::get(QStringLiteral("pro.required")));
        return;
    }
    // Set before the launch, so a second press during the call returns at the top. Both outcomes
    // go through `finishSending`, which clears it again.
    sending_ = true;
    Q_EMIT changed();
    launchReported(
        scope_,
        [this, application = *application]() -> QCoro::Task<> {
            // The application was captured by value, so typing while the call runs does not alter
            // what is sent.
            QCoro::Task<model::Me> applying = repo_.api().applyPro(application);
            repo_.setMe(co_await std::move(applying));
            // Reached only after the service answered with a user; a failed call leaves the form
            // open with its texts. Closing it here means a later rejection shows the invitation
            // with its note instead of the old form.
            open_ = false;
            finishSending(std::nullopt);
        },
        [this](const QString& message) { finishSending(message); });
}

// No value means success, which also clears an earlier error.
void ProSectionModel::finishSending(std::optional<QString> failure) {
    sending_ = false;
    if (failure) {
        fail(*failure);
        return;
    }
    error_.clear();
    Q_EMIT changed();
}

void ProSectionModel::fail(const QString& message) {
    error_.fail(message);
    Q_EMIT changed();
    Q_EMIT failed();
}

// The order matters: a professional name wins over any application status, and a pending
// application hides the form even while `open_` is true. Other statuses, a rejection included,
// leave the choice to `open_`.
ProBlock::Block ProSectionModel::block() const {
    const std::optional<model::Me>& me = repo_.me();
    if (me && me->proName)
        return ProBlock::Connected;
    if (me && me->proApplicationStatus == u"pending")
        return ProBlock::Pending;
    return open_ ? ProBlock::Form : ProBlock::Invitation;
}

QString ProSectionModel::connectedText() const {
    const std::optional<model::Me>& me = repo_.me();
    return me && me->proName ? Strings::format(QStringLiteral("pro.connected"), components::shown::line(*me->proName))
                             : QString();
}

QString ProSectionModel::invitationText() const {
    const std::optional<model::Me>& me = repo_.me();
    const bool rejected = me && me->proApplicationStatus == u"rejected";
    return Strings::get(rejected ? QStringLiteral("pro.rejected") : QStringLiteral("pro.hint"));
}

// Labels follow the order of `kProKinds`, so a label's index can be given to `chooseKindAt`
// directly.
QStringList ProSectionModel::kindLabels() const {
    QStringList labels;
    for (const QString& kind : kProKinds)
        labels << Strings::get(QStringLiteral("pro.kind.") + kind);
    return labels;
}

QString ProSectionModel::pointLabel() const {
    return Strings::get(form_.base ? QStringLiteral("pro.pointSet") : QStringLiteral("pro.point"));
}

}  // namespace velmora::ui::screens

#include "ui/screens/requester/CreateScreenModel.h"

#include <QPointer>

#include <limits>

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "data/RequestStore.h"
#include "model/TextRules.h"
#include "strings/Strings.h"
#include "ui/components/FieldText.h"
#include "ui/components/Numbers.h"
#include "ui/components/ShownRows.h"
#include "ui/screens/map/MapDefaults.h"
#include "ui/screens/requester/CreateRules.h"
#include "ui/screens/requester/RewardInput.h"

namespace velmora::ui::screens {

namespace {

// The account's unsent forms: the description of a plain creation, and the draft's answer and reward.
const QString kDescription = QStringLiteral("create");
const QString kDraftFields = QStringLiteral("draft");
const QString kText = QStringLiteral("text");
const QString kFromChatText = QStringLiteral("chatGiven");
const QString kDraftId = QStringLiteral("id");
const QString kAnswer = QStringLiteral("answer");
const QString kReward = QStringLiteral("reward");

std::optional<model::RequestDto> draftOf(const std::optional<model::RequestDto>& active) {
    if (active && active->state == model::RequestState::DRAFT)
        return active;
    return std::nullopt;
}

}  // namespace

CreateScreenModel::CreateScreenModel(QObject* parent) : ScreenModel(parent) {
    loadsOnEntry();
    clearErrorOnStart();
    connect(this, &ScreenModel::runningChanged, this, &CreateScreenModel::changed);
}

CreateScreenModel::~CreateScreenModel() {
    // Tasks still running unwind while the draft and the point are alive.
    scope().cancel();
    if (draftId_)
        repo().requests().unwatch(*draftId_);
    // A dictation left running would keep the microphone and call back into a screen that is gone.
    if (listening_ && stopListen_)
        stopListen_();
}

void CreateScreenModel::setFromChat(bool fromChat) {
    if (fromChat == fromChat_)
        return;
    fromChat_ = fromChat;
    Q_EMIT changed();
}

void CreateScreenModel::attached() {
    connect(&repo().requests(), &data::RequestStore::requestChanged, this, [this](qint64 id) {
        if (id == draftId_)
            Q_EMIT changed();
    });
    if (const std::optional<model::RequestDto> draft = draftOf(repo().active())) {
        repo().requests().watch(draft->id);
        draftId_ = draft->id;
        // A new focus key: the screen's map may have opened before the draft's point was known.
        setPoint(draft->point);
    }
    if (repo().me() && repo().me()->vehicle)
        vehicleId_ = repo().me()->vehicle->id;
    connect(&repo(), &data::Repo::meChanged, this, &CreateScreenModel::changed);
    connect(&repo(), &data::Repo::knowledgeChanged, this, &CreateScreenModel::takeKnowledge);
    connect(&repo(), &data::Repo::pickedChanged, this, [this] {
        if (knowledgeTaken_)
            takePicked();
    });
    takeDescription();
    if (draftId_)
        takeDraftFields();
    followKnowledge();
    takeKnowledge();
    Q_EMIT changed();
}

void CreateScreenModel::takeKnowledge() {
    if (knowledgeTaken_ || !repo().knowledge())
        return;
    knowledgeTaken_ = true;
    Q_EMIT changed();
    locateOnce();
    takePicked();
}

// A plain creation finds the description typed on an earlier visit. A creation from the chat takes
// the chat's lines, once: on return from the point picker it has its own text again, edits included,
// and that text never reaches a plain creation.
void CreateScreenModel::takeDescription() {
    if (!fromChat_) {
        setText(repo().account().unsentForm(kDescription).toString());
        return;
    }
    if (savedState_.contains(kText)) {
        text_ = savedState_.value(kText).toString();
        chatGiven_ = savedState_.value(kFromChatText).toBool();
        Q_EMIT textChanged();
        return;
    }
    loadChatDescription();
}

// The chat's failures stay silent: the driver can still type the description.
void CreateScreenModel::loadChatDescription() {
    scope().launch([this]() -> QCoro::Task<> {
        try {
            text_ = chatDescription(co_await repo().api().chat());
            chatGiven_ = true;
            Q_EMIT textChanged();
            Q_EMIT changed();
        } catch (const std::exception&) {}
    });
}

// The answer and reward typed for this draft on an earlier visit.
void CreateScreenModel::takeDraftFields() {
    const QVariantMap kept = repo().account().unsentForm(kDraftFields).toMap();
    if (kept.value(kDraftId).toLongLong() != *draftId_)
        return;
    answer_ = kept.value(kAnswer).toString();
    reward_ = kept.value(kReward).toString();
}

void CreateScreenModel::keepDraftFields() {
    if (draftId_) {
        repo().account().keepUnsentForm(kDraftFields,
                                        QVariantMap{{kDraftId, *draftId_}, {kAnswer, answer_}, {kReward, reward_}});
    }
}

QVariantMap CreateScreenModel::saveState() const {
    if (!fromChat_)
        return {};
    return {{kText, text_}, {kFromChatText, chatGiven_}};
}

void CreateScreenModel::locateOnce() {
    if (point_)
        return;
    scope().launch([this]() -> QCoro::Task<> {
        std::optional<model::LatLon> position;
        try {
            position = co_await repo().locate();
        } catch (const std::exception&) {}
        // A point picked meanwhile is the driver's own choice and wins over the device's fix.
        if (!point_)
            setPoint(position.value_or(DEFAULT_CENTER));
    });
}

void CreateScreenModel::takePicked() {
    const std::optional<data::Picked> picked = repo().picked();
    if (!picked || picked->purpose != u"request")
        return;
    repo().clearPicked();
    setPoint(picked->point);
    if (draftId_)
        movePoint(picked->point);
}

void CreateScreenModel::movePoint(model::LatLon point) {
    run([this, id = *draftId_, point]() -> QCoro::Task<> {
        try {
            QCoro::Task<model::RequestDto> moved =
                repo().requests().write([api = &repo().api(), id, point] { return api->movePoint(id, point); }, this);
            co_await std::move(moved);
        } catch (const std::exception&) {
            // The map shows what will be published: the draft's point, which the service kept.
            if (const model::RequestDto* kept = draft())
                setPoint(kept->point);
            throw;
        }
    });
}

void CreateScreenModel::setPoint(model::LatLon point) {
    point_ = point;
    ++pointKey_;
    Q_EMIT changed();
}

const model::RequestDto* CreateScreenModel::draft() const {
    return draftId_ ? repo().requests().find(*draftId_) : nullptr;
}

void CreateScreenModel::showDraft(qint64 id) {
    if (draftId_)
        repo().requests().unwatch(*draftId_);
    draftId_ = id;
    Q_EMIT changed();
}

// The chat's lines are the service's text: shown bounded when they are too long for the field, and
// sent whole unless the driver changed them.
QString CreateScreenModel::text() const { return chatGiven_ ? components::field::holding(text_) : text_; }

void CreateScreenModel::setText(const QString& typed) {
    const QString text = chatGiven_ ? components::field::after(text_, typed) : typed;
    if (text == text_)
        return;
    text_ = text;
    chatGiven_ = false;
    if (!draftId_ && !fromChat_)
        repo().account().keepUnsentForm(kDescription, text_);
    Q_EMIT textChanged();
    Q_EMIT changed();
}

void CreateScreenModel::selectVehicle(qint64 id) {
    vehicleId_ = id;
    Q_EMIT changed();
}

void CreateScreenModel::toggleDictation() {
    if (listening_) {
        if (stopListen_)
            stopListen_();
        listening_ = false;
        Q_EMIT changed();
        return;
    }
    listening_ = true;
    Q_EMIT changed();
    QPointer<CreateScreenModel> self(this);
    stopListen_ = repo().platform().listen(
        [self](const QString& recognised, bool) {
            if (self)
                self->setText(recognised);
        },
        [self] {
            if (self && self->listening_) {
                self->listening_ = false;
                Q_EMIT self->changed();
            }
        });
}

void CreateScreenModel::analyze() {
    if (!canAnalyze())
        return;
    run([this, description = model::text::trim(text_), point = *point_]() -> QCoro::Task<> {
        co_await analysis(description, point);
    });
}

QCoro::Task<> CreateScreenModel::analysis(QString description, model::LatLon point) {
    model::DraftCreate body;
    body.description = std::move(description);
    body.lat = point.lat;
    body.lon = point.lon;
    body.fromChat = fromChat_;
    body.vehicleId = vehicleId_;
    QCoro::Task<model::RequestDto> creating =
        repo().requests().create([api = &repo().api(), body] { return api->createDraft(body); }, this);
    const model::RequestDto created = co_await std::move(creating);
    const std::optional<QString> failure = created.aiCard.failureCode;
    showDraft(created.id);
    if (!fromChat_)
        repo().account().dropUnsentForm(kDescription);
    try {
        const model::RewardSuggestion suggestion =
            co_await repo().api().rewardSuggestion(failure, point.lat, point.lon);
        if (suggestion.typicalRub && *suggestion.typicalRub >= 1) {
            hint_ = Strings::format(QStringLiteral("create.rewardHint"), *suggestion.typicalRub);
            Q_EMIT changed();
        }
    } catch (const std::exception&) {}
}

void CreateScreenModel::changePoint() { nav().openPicker(QStringLiteral("request"), point_); }

void CreateScreenModel::openVehicles() { nav().open(Navigation::Screen::Vehicles); }

// The field shows the type picked from the press on: the type it replaces, shown while the service
// takes its time, reads as a pick that did not take. The draft's own type is shown again once the
// service has answered, the one it kept after a refusal included.
void CreateScreenModel::pickFailure(const QString& code) {
    if (!draftId_)
        return;
    picked_ = code;
    const quint64 pick = ++picks_;
    Q_EMIT changed();
    run(Action::PickFailure, [this, id = *draftId_, code, pick]() -> QCoro::Task<> {
        model::ManualCard card;
        card.failureCode = code;
        try {
            QCoro::Task<model::RequestDto> corrected =
                repo().requests().write([api = &repo().api(), id, card] { return api->manual(id, card); }, this);
            co_await std::move(corrected);
            endPick(pick);
        } catch (const std::exception&) {
            endPick(pick);
            throw;
        }
    });
}

void CreateScreenModel::endPick(quint64 pick) {
    if (pick != picks_)
        return;
    picked_.reset();
    Q_EMIT changed();
}

void CreateScreenModel::setAnswer(const QString& answer) {
    if (answer == answer_)
        return;
    answer_ = answer;
    keepDraftFields();
    Q_EMIT answerChanged();
    Q_EMIT changed();
}

void CreateScreenModel::sendAnswer() {
    if (!canAnswer())
        return;
    run([this, id = *draftId_, answer = model::text::trim(answer_)]() -> QCoro::Task<> {
        QCoro::Task<model::AnswerResult> answered =
            repo().requests().write([api = &repo().api(), id, answer] { return api->answer(id, answer); }, this);
        co_await std::move(answered);
        setAnswer(QString());
    });
}

void CreateScreenModel::setReward(const QString& edited) {
    reward_ = rewardDigits(edited);
    keepDraftFields();
    // Always announced: the field shows the edited text until it hears the kept digits back.
    Q_EMIT rewardChanged();
}

void CreateScreenModel::addPhoto() {
    if (!draftId_)
        return;
    pickPhoto(Action::Photo, [this, id = *draftId_](QByteArray jpeg) {
        run(Action::Photo, [this, id, bytes = std::move(jpeg)]() -> QCoro::Task<> {
            QCoro::Task<model::PhotoDto> upload =
                repo().api().uploadPhoto(id, model::PhotoKind::REQUEST, bytes, QStringLiteral("photo.jpg"));
            model::PhotoDto photo = co_await std::move(upload);
            photos_.append(std::move(photo));
            Q_EMIT changed();
        });
    });
}

void CreateScreenModel::publish() {
    if (!draftId_ || busy())
        return;
    const RewardReading reward = readReward(reward_);
    if (reward.tooLarge) {
        fail(Strings::format(QStringLiteral("create.rewardTooLarge"),
                             components::grouped(std::numeric_limits<qint32>::max())),
             Action::Publish);
        return;
    }
    runOnce(Action::Publish, [this, id = *draftId_, rub = reward.rub]() -> QCoro::Task<> {
        QCoro::Task<model::RequestDto> publishing =
            repo().requests().write([api = &repo().api(), id, rub] { return api->publish(id, rub); }, this);
        const model::RequestDto published = co_await std::move(publishing);
        repo().account().dropUnsentForm(kDraftFields);
        // The published request, with the home map beneath it.
        nav().openRequest(published.id, Navigation::Place::AboveMap);
    });
}

// Cancelling is always possible and runs beside the rest: an upload or an answer under way goes on
// until the cancel has succeeded and the screen leaves, so a refused cancel loses nothing.
void CreateScreenModel::cancelDraft() {
    if (!draftId_)
        return;
    run(Action::CancelDraft, [this, id = *draftId_]() -> QCoro::Task<> {
        QCoro::Task<model::RequestDto> cancelled = repo().requests().write(
            [api = &repo().api(), id] { return api->cancel(id, QStringLiteral("changed")); }, this);
        co_await std::move(cancelled);
        repo().account().dropUnsentForm(kDraftFields);
        nav().back();
    });
}

components::MapState CreateScreenModel::mapState() const {
    components::MapState state;
    state.target = point_;
    state.focus = point_;
    state.focusKey = pointKey_;
    return state;
}

bool CreateScreenModel::ready() const { return knowledgeTaken_; }

// Until the reference base is taken the screen shows nothing, and the repository may not be given yet.
bool CreateScreenModel::vehicleMissing() const { return knowledgeTaken_ && (!repo().me() || !repo().me()->vehicle); }

QList<VehicleChoice> CreateScreenModel::vehicleChoices() const {
    if (!knowledgeTaken_ || !repo().me() || repo().me()->vehicles.size() < 2)
        return {};
    namespace shown = components::shown;
    return components::shownRows(repo().me()->vehicles, components::ReadFrom::Top,
                                 [this](const model::VehicleDto& vehicle, shown::ScreenGlyphs& glyphs) {
                                     return VehicleChoice{
                                         QString::number(vehicle.id.value_or(0)),
                                         shown::bounded(vehicle.make + u' ' + vehicle.model, shown::kLine, glyphs),
                                         shown::bounded(vehicle.color, shown::kLine, glyphs),
                                         vehicle.id.has_value() && vehicle.id == vehicleId_};
                                 });
}

bool CreateScreenModel::speechAvailable() const { return knowledgeTaken_ && repo().platform().speechAvailable(); }

bool CreateScreenModel::canAnalyze() const { return screens::canAnalyze(text_, point_.has_value(), busy()); }

DraftCard CreateScreenModel::card() const {
    const model::RequestDto* shownDraft = draft();
    DraftCard shown = shownDraft ? draftCard(*shownDraft, repo().knowledge()) : DraftCard();
    if (picked_)
        shown.failureCode = *picked_;
    return shown;
}

QVariant CreateScreenModel::knowledgeValue() const {
    return knowledgeTaken_ ? QVariant::fromValue(*repo().knowledge()) : QVariant();
}

QList<components::FailureOption> CreateScreenModel::failureExtras() {
    return {{geo::Knowledge::OTHER.toString(), QStringLiteral("Другое")}};
}

bool CreateScreenModel::canAnswer() const { return draftId_ && !busy() && !model::text::trim(answer_).isEmpty(); }

QString CreateScreenModel::photoCount() const {
    return photos_.isEmpty() ? QString() : QString::number(photos_.size()) + QStringLiteral(" фото");
}

}  // namespace velmora::ui::screens

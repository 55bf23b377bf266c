#include "ui/screens/requester/CreateScreenModel.h"

#include <QPointer>

#include <limits>

#include "api/ApiException.h"
#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "geo/Text.h"
#include "strings/Strings.h"
#include "ui/screens/map/MapDefaults.h"
#include "ui/screens/requester/CreateRules.h"
#include "ui/screens/requester/RewardInput.h"

namespace velmora::ui::screens {

namespace {

QString label(const char* key) { return Strings::get(QString::fromLatin1(key)); }

std::optional<model::RequestDto> draftOf(const std::optional<model::RequestDto>& active) {
    if (active && active->state == model::RequestState::DRAFT)
        return active;
    return std::nullopt;
}

}  // namespace

CreateScreenModel::CreateScreenModel(data::Repo& repo, bool fromChat, QObject* parent)
    : QObject(parent), repo_(repo), fromChat_(fromChat), draft_(draftOf(repo.active())) {
    if (draft_)
        point_ = draft_->point;
    if (repo_.me() && repo_.me()->vehicle)
        vehicleId_ = repo_.me()->vehicle->id;
    connect(&repo_, &data::Repo::meChanged, this, &CreateScreenModel::changed);
    connect(&repo_, &data::Repo::knowledgeChanged, this, &CreateScreenModel::takeKnowledge);
    connect(&repo_, &data::Repo::pickedChanged, this, [this] {
        if (knowledgeTaken_)
            takePicked();
    });
}

CreateScreenModel::~CreateScreenModel() {
    // A dictation left running would keep the microphone and call back into a screen that is gone.
    if (listening_ && stopListen_)
        stopListen_();
}

void CreateScreenModel::start() {
    if (started_)
        return;
    started_ = true;
    if (fromChat_)
        loadChatDescription();
    takeKnowledge();
}

void CreateScreenModel::takeKnowledge() {
    if (!started_ || knowledgeTaken_ || !repo_.knowledge())
        return;
    knowledgeTaken_ = true;
    Q_EMIT changed();
    locateOnce();
    takePicked();
}

// The chat's failures stay silent: the driver can still type the description.
void CreateScreenModel::loadChatDescription() {
    scope_.launch([this]() -> QCoro::Task<> {
        try {
            setText(chatDescription(co_await repo_.api().chat()));
        } catch (const std::exception&) {}
    });
}

void CreateScreenModel::locateOnce() {
    if (point_)
        return;
    scope_.launch([this]() -> QCoro::Task<> {
        std::optional<model::LatLon> position;
        try {
            position = co_await repo_.locate();
        } catch (const std::exception&) {}
        // A point picked meanwhile is the driver's own choice and wins over the device's fix.
        if (!point_)
            setPoint(position.value_or(DEFAULT_CENTER));
    });
}

void CreateScreenModel::takePicked() {
    const std::optional<data::Picked> picked = repo_.picked();
    if (!picked || picked->purpose != u"request")
        return;
    repo_.clearPicked();
    setPoint(picked->point);
    if (draft_)
        movePoint(picked->point);
}

void CreateScreenModel::movePoint(model::LatLon point) {
    run([this, id = draft_->id, point]() -> QCoro::Task<> {
        try {
            setDraft(co_await repo_.api().movePoint(id, point));
        } catch (const api::ApiException&) {
            // The map shows what will be published: the draft's point, which the service kept.
            if (draft_)
                setPoint(draft_->point);
            throw;
        }
    });
}

void CreateScreenModel::setPoint(model::LatLon point) {
    point_ = point;
    ++pointKey_;
    Q_EMIT changed();
}

void CreateScreenModel::setDraft(model::RequestDto draft) {
    draft_ = std::move(draft);
    repo_.setActive(draft_);
    Q_EMIT changed();
}

void CreateScreenModel::setError(QString error) {
    error_ = std::move(error);
    Q_EMIT changed();
}

void CreateScreenModel::run(std::function<QCoro::Task<>()> body) {
    scope_.launch([this, body = std::move(body)]() -> QCoro::Task<> {
        ++running_;
        setError(QString());
        try {
            co_await body();
        } catch (const api::ApiException& failure) {
            setError(failure.payload().message);
        } catch (const std::exception&) {
            setError(QString());
        } catch (const async::Cancelled&) {
            --running_;
            throw;
        }
        --running_;
        Q_EMIT changed();
    });
}

void CreateScreenModel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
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
    stopListen_ = repo_.platform().listen(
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
    run([this, description = geo::text::trim(text_), point = *point_]() -> QCoro::Task<> {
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
    model::RequestDto created = co_await repo_.api().createDraft(body);
    const std::optional<QString> failure = created.aiCard.failureCode;
    setDraft(std::move(created));
    try {
        const model::RewardSuggestion suggestion = co_await repo_.api().rewardSuggestion(failure, point.lat, point.lon);
        if (suggestion.typicalRub && *suggestion.typicalRub >= 1) {
            hint_ = Strings::format(QStringLiteral("create.rewardHint"), *suggestion.typicalRub);
            Q_EMIT changed();
        }
    } catch (const std::exception&) {}
}

void CreateScreenModel::changePoint() { Q_EMIT navigateRequested(pickRequestRoute(point_)); }

void CreateScreenModel::openVehicles() { Q_EMIT navigateRequested(QStringLiteral("vehicles")); }

void CreateScreenModel::pickFailure(const QString& code) {
    if (!draft_)
        return;
    run([this, id = draft_->id, code]() -> QCoro::Task<> {
        model::ManualCard card;
        card.failureCode = code;
        setDraft(co_await repo_.api().manual(id, card));
    });
}

void CreateScreenModel::setAnswer(const QString& answer) {
    if (answer == answer_)
        return;
    answer_ = answer;
    Q_EMIT answerChanged();
    Q_EMIT changed();
}

void CreateScreenModel::sendAnswer() {
    if (!canAnswer())
        return;
    run([this, id = draft_->id, answer = geo::text::trim(answer_)]() -> QCoro::Task<> {
        model::AnswerResult result = co_await repo_.api().answer(id, answer);
        setAnswer(QString());
        setDraft(std::move(result.request));
    });
}

void CreateScreenModel::setReward(const QString& edited) {
    reward_ = rewardDigits(edited);
    // Always announced: the field shows the edited text until it hears the kept digits back.
    Q_EMIT rewardChanged();
}

void CreateScreenModel::addPhoto() {
    if (!draft_)
        return;
    QPointer<CreateScreenModel> self(this);
    repo_.platform().pickPhoto([self, id = draft_->id](std::optional<QByteArray> jpeg) {
        if (!self || !jpeg)
            return;
        self->run([self = self.data(), id, bytes = *jpeg]() -> QCoro::Task<> {
            model::PhotoDto photo = co_await self->repo_.api().uploadPhoto(id, model::PhotoKind::REQUEST, bytes,
                                                                           QStringLiteral("photo.jpg"));
            self->photos_.append(std::move(photo));
            Q_EMIT self->changed();
        });
    });
}

void CreateScreenModel::publish() {
    if (!draft_ || busy())
        return;
    const RewardReading reward = readReward(reward_);
    if (reward.tooLarge) {
        setError(Strings::format(QStringLiteral("create.rewardTooLarge"), std::numeric_limits<qint32>::max()));
        return;
    }
    run([this, id = draft_->id, rub = reward.rub]() -> QCoro::Task<> {
        const model::RequestDto published = co_await repo_.api().publish(id, rub);
        repo_.setActive(published);
        Q_EMIT publishedRequested(QStringLiteral("request/") + QString::number(published.id));
    });
}

void CreateScreenModel::cancelDraft() {
    if (!draft_)
        return;
    run([this, id = draft_->id]() -> QCoro::Task<> {
        co_await repo_.api().cancel(id, QStringLiteral("changed"));
        repo_.setActive(std::nullopt);
        Q_EMIT backRequested();
    });
}

bool CreateScreenModel::ready() const { return knowledgeTaken_; }

bool CreateScreenModel::vehicleMissing() const { return !repo_.me() || !repo_.me()->vehicle; }

QVariantList CreateScreenModel::vehicleChoices() const {
    QVariantList choices;
    if (!repo_.me() || repo_.me()->vehicles.size() < 2)
        return choices;
    for (const model::VehicleDto& vehicle : repo_.me()->vehicles) {
        choices.append(QVariantMap{{QStringLiteral("id"), vehicle.id.value_or(0)},
                                   {QStringLiteral("label"), vehicle.make + u' ' + vehicle.model},
                                   {QStringLiteral("color"), vehicle.color},
                                   {QStringLiteral("selected"), vehicle.id.has_value() && vehicle.id == vehicleId_}});
    }
    return choices;
}

bool CreateScreenModel::speechAvailable() const { return repo_.platform().speechAvailable(); }

bool CreateScreenModel::canAnalyze() const { return screens::canAnalyze(text_, point_.has_value(), busy()); }

QString CreateScreenModel::draftTitle() const {
    return draft_ ? draft_->aiCard.title.value_or(label("create.title")) : QString();
}

QString CreateScreenModel::quotedDescription() const { return draft_ ? u'«' + draft_->description + u'»' : QString(); }

bool CreateScreenModel::offtopic() const { return draft_ && draft_->aiCard.moderation == model::Moderation::OFFTOPIC; }

bool CreateScreenModel::aiUnavailable() const { return draft_ && draft_->aiCard.aiLevel >= 3; }

QString CreateScreenModel::failureCode() const {
    return draft_ ? draft_->aiCard.failureCode.value_or(QString()) : QString();
}

QString CreateScreenModel::vehicleType() const { return draft_ ? model::db(draft_->vehicle.type) : QString(); }

QString CreateScreenModel::urgency() const {
    return draft_ && draft_->aiCard.urgency ? model::db(*draft_->aiCard.urgency) : QString();
}

bool CreateScreenModel::lowConfidence() const { return draft_ && draft_->aiCard.confidence == model::Confidence::LOW; }

QString CreateScreenModel::equipmentNeededLine() const {
    if (!draft_ || !repo_.knowledge())
        return {};
    return equipmentLine(label("create.equipmentNeeded"), draft_->aiCard.equipmentNeeded, *repo_.knowledge());
}

QString CreateScreenModel::equipmentAltLine() const {
    if (!draft_ || !repo_.knowledge())
        return {};
    return equipmentLine(label("create.equipmentAlt"), draft_->aiCard.equipmentAlt, *repo_.knowledge());
}

QStringList CreateScreenModel::actionsNow() const { return draft_ ? draft_->aiCard.actionsNow : QStringList(); }

QStringList CreateScreenModel::questionLines() const {
    QStringList lines;
    if (draft_) {
        for (const QString& question : draft_->aiCard.questions)
            lines << QStringLiteral("• ") + question;
    }
    return lines;
}

QString CreateScreenModel::answerPlaceholder() const {
    return draft_ && !draft_->aiCard.questions.isEmpty() ? draft_->aiCard.questions.first() : QString();
}

bool CreateScreenModel::canAnswer() const { return draft_ && !busy() && !geo::text::trim(answer_).isEmpty(); }

QString CreateScreenModel::photoCount() const {
    return photos_.isEmpty() ? QString() : QString::number(photos_.size()) + QStringLiteral(" фото");
}

}  // namespace velmora::ui::screens

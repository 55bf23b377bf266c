/*
 * Plays the GeoClue2 location service on a bus given by address, so that a client can be tested
 * against scripted positions, delays and refusals. ScriptedGeoClue is the test's handle; its
 * Service lives on a thread of its own, registers one virtual object for the whole path tree and
 * answers the calls that reach it. Start and Stop are noted on arrival and answered one by one
 * after a delay, while property reads and client requests are answered at once. A mutex guards the
 * script and the records that the test's thread and the bus side share.
 */
#include "platform/ScriptedGeoClue.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDateTime>
#include <QMutexLocker>
#include <QTimer>

#include <limits>

namespace velmora::test {
namespace {

const QString kName = QStringLiteral("org.freedesktop.GeoClue2");
const QString kRoot = QStringLiteral("/org/freedesktop/GeoClue2");
const QString kManager = QStringLiteral("/org/freedesktop/GeoClue2/Manager");
const QString kClient = QStringLiteral("/org/freedesktop/GeoClue2/Client/1");
const QString kClientInterface = QStringLiteral("org.freedesktop.GeoClue2.Client");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Qt's name for the connection, not a name on the bus; the destructor closes the connection by it.
const QString kConnection = QStringLiteral("scripted-geoclue");

// Builds a structure of two unsigned 64-bit numbers, seconds and microseconds: 1500 ms becomes 1
// and 500000.
QVariant timestamp(const QDateTime& at) {
    const qint64 ms = at.toMSecsSinceEpoch();
    QDBusArgument stamp;
    stamp.beginStructure();
    stamp << quint64(ms / 1000) << quint64(ms % 1000 * 1000);
    stamp.endStructure();
    return QVariant::fromValue(stamp);
}

}  // namespace

// The script and the records are read and written under mutex_, from whichever thread asks.
// pending_ and answering_ have no lock: after the move to the service's thread they are touched
// there alone.
class ScriptedGeoClue::Service final : public QDBusVirtualObject {
public:
    // The timer is made a child of the service so that moveToThread takes it along; a timer can be
    // started and stopped only on its own thread.
    Service(const QString& busAddress, int answerDelayMs)
        : bus_(QDBusConnection::connectToBus(busAddress, kConnection)),
          answerDelayMs_(answerDelayMs),
          answering_(this) {
        answering_.setSingleShot(true);
        QObject::connect(&answering_, &QTimer::timeout, this, [this] { answerNext(); });
    }

    // On the service's thread, where its calls are answered.
    bool start() {
        // The object is registered before the name is claimed, so whoever sees the name appear
        // finds the paths answering. The first step that fails ends the chain with false.
        return bus_.isConnected() && bus_.registerVirtualObject(kRoot, this, QDBusConnection::SubPath) &&
               bus_.registerService(kName);
    }

    // Must run on the service's thread because of the timer. Calls still pending get no answer.
    void stop() {
        answering_.stop();
        bus_.unregisterService(kName);
        bus_.unregisterObject(kRoot, QDBusConnection::UnregisterTree);
    }

    QString introspect(const QString&) const override { return {}; }

    // Returning true means the reply is sent or taken care of here; false leaves the call to Qt,
    // which answers with an error. Property calls are sorted out first, since they arrive on the
    // same paths as the others.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        if (message.interface() == kProperties)
            return answerProperty(message);
        const QString member = message.member();
        if (message.path() == kManager && (member == u"GetClient" || member == u"CreateClient")) {
            {
                // The lock ends with this block because clientAnswer takes the same mutex, which
                // is not recursive.
                const QMutexLocker lock(&mutex_);
                ++clientsAsked_;
            }
            bus_.send(message.createReply(clientAnswer()));
            return true;
        }
        if (message.path() == kClient && (member == u"Start" || member == u"Stop")) {
            receive(member);
            // Queued whichever thread the bus delivers on: the answers keep to the service's own.
            QMetaObject::invokeMethod(this, [this, message] { enqueue(message); });
            return true;
        }
        return false;
    }

    // Each move gets a new location path: the first signal goes from "/" to ".../Location/1", the
    // second from 1 to 2. The old path is read before the counter rises. Without an accepted Start
    // the position is only stored, and a client finds it later through the Location property.
    void moveTo(double lat, double lon, const QDateTime& at) {
        const QString before = locationPath();
        {
            const QMutexLocker lock(&mutex_);
            lat_ = lat;
            lon_ = lon;
            fixedAt_ = at;
            ++location_;
        }
        if (!active()) {
            return;
        }
        QDBusMessage moved = QDBusMessage::createSignal(kClient, kClientInterface, QStringLiteral("LocationUpdated"));
        moved << QVariant::fromValue(QDBusObjectPath(before)) << QVariant::fromValue(QDBusObjectPath(locationPath()));
        bus_.send(moved);
    }

    QStringList answered() const {
        const QMutexLocker lock(&mutex_);
        return answered_;
    }

    QStringList received() const {
        const QMutexLocker lock(&mutex_);
        return received_;
    }

    // Changes when a Start or Stop is answered, not when it arrives.
    bool active() const {
        const QMutexLocker lock(&mutex_);
        return active_;
    }

    int clientsAsked() const {
        const QMutexLocker lock(&mutex_);
        return clientsAsked_;
    }

    // Looked up when a Start is answered, so it also applies to one already waiting.
    void refuseStarts(bool refuse) {
        const QMutexLocker lock(&mutex_);
        refuseStarts_ = refuse;
    }

    // An invalid value makes a Get of that property fail as unknown. The properties of the manager
    // and the client are not affected.
    void overrideLocationProperty(const QString& name, const QVariant& value) {
        const QMutexLocker lock(&mutex_);
        overridden_.insert(name, value);
    }

    // The value may be of another type than an object path; an invalid one brings back the usual
    // client path.
    void handOutClientAs(const QVariant& path) {
        const QMutexLocker lock(&mutex_);
        clientAs_ = path;
    }

    void leaveStartsUnanswered(bool unanswered) {
        const QMutexLocker lock(&mutex_);
        startsUnanswered_ = unanswered;
    }

private:
    QVariant clientAnswer() const {
        const QMutexLocker lock(&mutex_);
        return clientAs_.isValid() ? clientAs_ : QVariant::fromValue(QDBusObjectPath(kClient));
    }

    void receive(const QString& call) {
        const QMutexLocker lock(&mutex_);
        received_ << call;
    }

    // A Start dropped here stays in received_ but never reaches answered_, and active_ keeps its
    // value. The switch is read on arrival, so a Start already queued is still answered.
    void enqueue(const QDBusMessage& call) {
        {
            const QMutexLocker lock(&mutex_);
            if (startsUnanswered_ && call.member() == u"Start")
                return;
        }
        pending_.append(call);
        // A running timer is left alone, so a later call does not put off an earlier one. With a
        // delay of 100 ms, calls at 0 and 10 ms are answered at about 100 and 200 ms.
        if (!answering_.isActive())
            answering_.start(answerDelayMs_);
    }

    // The timer runs only while pending_ holds a call, so takeFirst has one to take. A refused
    // Start counts as answered but leaves the service inactive, as a Stop does. The state is set
    // before the reply goes out, so a client that has its reply finds it up to date.
    void answerNext() {
        const QDBusMessage call = pending_.takeFirst();
        bool refused = false;
        {
            const QMutexLocker lock(&mutex_);
            refused = refuseStarts_ && call.member() == u"Start";
            active_ = call.member() == u"Start" && !refused;
            answered_ << call.member();
        }
        bus_.send(refused ? call.createErrorReply(QDBusError::AccessDenied, QStringLiteral("not allowed"))
                          : call.createReply());
        if (!pending_.isEmpty())
            answering_.start(answerDelayMs_);
    }

    QString locationPath() const {
        const QMutexLocker lock(&mutex_);
        return location_ == 0 ? QStringLiteral("/") : kRoot + QStringLiteral("/Location/%1").arg(location_);
    }

    // An invalid result means there is no such property. The lock is held throughout, so the
    // Location path is built in place: locationPath would lock again. A path other than the
    // manager's and the client's is taken for a location, and older location paths also give the
    // newest position.
    QVariant property(const QString& path, const QString& name) const {
        const QMutexLocker lock(&mutex_);
        if (path == kManager) {
            if (name == u"AvailableAccuracyLevel")
                return QVariant::fromValue(8u);
            if (name == u"InUse")
                return active_;
        } else if (path == kClient) {
            if (name == u"Location")
                return QVariant::fromValue(QDBusObjectPath(
                    location_ == 0 ? QStringLiteral("/") : kRoot + QStringLiteral("/Location/%1").arg(location_)));
            if (name == u"Active")
                return active_;
        } else if (overridden_.contains(name)) {
            return overridden_.value(name);
        } else if (name == u"Latitude") {
            return lat_;
        } else if (name == u"Longitude") {
            return lon_;
        } else if (name == u"Accuracy") {
            return 10.0;
        } else if (name == u"Altitude") {
            return std::numeric_limits<double>::lowest();
        } else if (name == u"Speed" || name == u"Heading") {
            return -1.0;
        } else if (name == u"Description") {
            return QString();
        } else if (name == u"Timestamp") {
            return timestamp(fixedAt_);
        }
        return {};
    }

    // GetAll returns just these names, so a property added to the location branch of property()
    // must be listed here as well.
    static QStringList locationProperties() {
        return {QStringLiteral("Latitude"),    QStringLiteral("Longitude"), QStringLiteral("Accuracy"),
                QStringLiteral("Altitude"),    QStringLiteral("Speed"),     QStringLiteral("Heading"),
                QStringLiteral("Description"), QStringLiteral("Timestamp")};
    }

    bool answerAllProperties(const QDBusMessage& message) {
        if (!message.path().startsWith(kRoot + QStringLiteral("/Location/")))
            return false;
        QVariantMap all;
        for (const QString& name : locationProperties())
            all.insert(name, property(message.path(), name));
        bus_.send(message.createReply(QVariant::fromValue(all)));
        return true;
    }

    // The client's settings (desktop id, accuracy, thresholds) are taken and not read back.
    bool answerProperty(const QDBusMessage& message) {
        const QList<QVariant> arguments = message.arguments();
        if (message.member() == u"Set") {
            bus_.send(message.createReply());
            return true;
        }
        if (message.member() == u"GetAll")
            return answerAllProperties(message);
        // Get carries the interface and then the property name; the size check protects the reads
        // of arguments[1] below.
        if (message.member() != u"Get" || arguments.size() < 2)
            return false;
        // Noted among the received calls so a test can see when the client read its location
        // relative to Start and Stop.
        if (message.path() == kClient && arguments[1].toString() == u"Location")
            receive(QStringLiteral("Location"));
        const QVariant value = property(message.path(), arguments[1].toString());
        if (!value.isValid()) {
            bus_.send(message.createErrorReply(QDBusError::UnknownProperty, arguments[1].toString()));
            return true;
        }
        // The Properties interface returns a variant, so the value is wrapped; otherwise the reply
        // would carry the bare type.
        bus_.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        return true;
    }

    QDBusConnection bus_;
    const int answerDelayMs_;
    QTimer answering_;
    QList<QDBusMessage> pending_;
    mutable QMutex mutex_;
    QStringList answered_;
    QStringList received_;
    bool active_ = false;
    int clientsAsked_ = 0;
    bool refuseStarts_ = false;
    bool startsUnanswered_ = false;
    QVariantMap overridden_;
    QVariant clientAs_;
    // Number of moves so far; 0 means no position yet and gives the path "/".
    int location_ = 0;
    QDateTime fixedAt_;
    double lat_ = 0;
    double lon_ = 0;
};

ScriptedGeoClue::ScriptedGeoClue(const QString& busAddress, int answerDelayMs)
    : service_(std::make_unique<Service>(busAddress, answerDelayMs)) {
    thread_.setObjectName(QStringLiteral("geoclue"));
    service_->moveToThread(&thread_);
    thread_.start();
    bool started = false;
    // Blocks until start has run on the service's thread, which keeps the reference to the local
    // variable valid.
    QMetaObject::invokeMethod(
        service_.get(), [this, &started] { started = service_->start(); }, Qt::BlockingQueuedConnection);
    started_ = started;
}

ScriptedGeoClue::~ScriptedGeoClue() {
    // Back on this thread to end there, with its timer.
    QThread* here = QThread::currentThread();
    // An object can be moved away only from the thread it lives on, so the service hands itself
    // back. Moves posted earlier run before this, and the wait makes sure it is done before the
    // thread's loop quits.
    QMetaObject::invokeMethod(
        service_.get(),
        [this, here] {
            service_->stop();
            service_->moveToThread(here);
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    // Frees the name: connectToBus would otherwise hand the next instance this same connection.
    QDBusConnection::disconnectFromBus(kConnection);
}

bool ScriptedGeoClue::registered() const { return started_; }

QStringList ScriptedGeoClue::answered() const { return service_->answered(); }

QStringList ScriptedGeoClue::received() const { return service_->received(); }

bool ScriptedGeoClue::active() const { return service_->active(); }

int ScriptedGeoClue::clientsAsked() const { return service_->clientsAsked(); }

void ScriptedGeoClue::refuseStarts(bool refuse) { service_->refuseStarts(refuse); }

void ScriptedGeoClue::overrideLocationProperty(const QString& name, const QVariant& value) {
    service_->overrideLocationProperty(name, value);
}

void ScriptedGeoClue::handOutClientAs(const QVariant& path) { service_->handOutClientAs(path); }

void ScriptedGeoClue::leaveStartsUnanswered(bool unanswered) { service_->leaveStartsUnanswered(unanswered); }

// Returns before the move has happened, unlike the setters above, which take effect at once under
// the mutex. Moves keep their order.
void ScriptedGeoClue::moveTo(double lat, double lon, const QDateTime& at) {
    QMetaObject::invokeMethod(service_.get(), [this, lat, lon, at] { service_->moveTo(lat, lon, at); });
}

}  // namespace velmora::test

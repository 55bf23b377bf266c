#pragma once

#include <QMetaEnum>
#include <QStringList>

#include "model/NumberFormat.h"
#include "ui/Navigation.h"

namespace velmora::test {

// The navigation a screen fixture gets: it moves nowhere and keeps, in order, what was asked
// ("helper 7", "request 7 AboveMap", "create fromChat", "pick home 55.75 37.61", "open Chat",
// "backTo Map", "back"); a screen's place on the stack is named only when it is not on top.
class RecordingNavigation : public ui::Navigation {
    Q_OBJECT
    Q_PROPERTY(QStringList asked READ asked NOTIFY askedChanged)

public:
    using ui::Navigation::Navigation;

    void open(Screen screen) override { ask(QStringLiteral("open ") + name(screen)); }
    void openRequest(qint64 id, Place place) override {
        ask(QStringLiteral("request ") + QString::number(id) + placed(place));
    }
    void openHelperView(qint64 id, const std::optional<QString>& share) override {
        ask(QStringLiteral("helper ") + QString::number(id) + (share ? QStringLiteral(" share ") + *share : QString()));
    }
    void openCreate(bool fromChat, Place place) override {
        ask(QStringLiteral("create") + (fromChat ? QStringLiteral(" fromChat") : QString()) + placed(place));
    }
    void openPicker(const QString& purpose, const std::optional<model::LatLon>& point) override {
        ask(QStringLiteral("pick ") + purpose +
            (point ? QStringLiteral(" ") + model::formatDouble(point->lat) + u' ' + model::formatDouble(point->lon)
                   : QString()));
    }
    bool back() override {
        ask(QStringLiteral("back"));
        return true;
    }
    void backTo(Screen screen) override { ask(QStringLiteral("backTo ") + name(screen)); }

    const QStringList& asked() const { return asked_; }

Q_SIGNALS:
    void askedChanged();

private:
    template <class E>
    static QString name(E value) {
        return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
    }
    static QString placed(Place place) { return place == Place::OnTop ? QString() : QStringLiteral(" ") + name(place); }

    void ask(const QString& what) {
        asked_ << what;
        Q_EMIT askedChanged();
    }

    QStringList asked_;
};

}  // namespace velmora::test

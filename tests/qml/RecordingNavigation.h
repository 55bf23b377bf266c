#pragma once

#include <QStringList>

#include "ui/Navigation.h"

namespace velmora::test {

// The navigation a screen fixture gets: it moves nowhere and keeps, in order, what was asked
// ("navigate helper/7", "clear map", "popUpTo request/7 map false", "back").
class RecordingNavigation : public ui::Navigation {
    Q_OBJECT
    Q_PROPERTY(QStringList asked READ asked NOTIFY askedChanged)

public:
    using ui::Navigation::Navigation;

    bool navigate(const QString& route) override { return ask(QStringLiteral("navigate ") + route); }
    bool navigatePoppingUpTo(const QString& route, const QString& pattern, bool inclusive) override {
        return ask(QStringLiteral("popUpTo %1 %2 %3").arg(route, pattern, inclusive ? u"true" : u"false"));
    }
    bool navigateClearingStack(const QString& route) override { return ask(QStringLiteral("clear ") + route); }
    bool back() override { return ask(QStringLiteral("back")); }

    const QStringList& asked() const { return asked_; }

Q_SIGNALS:
    void askedChanged();

private:
    bool ask(const QString& what) {
        asked_ << what;
        Q_EMIT askedChanged();
        return true;
    }

    QStringList asked_;
};

}  // namespace velmora::test

#pragma once

#include <gtest/gtest.h>

#include "model/Model.h"
#include "support/EventLoop.h"
#include "support/RunTask.h"
#include "support/ScreenHarness.h"

namespace velmora::test {

// A signed-in driver over the fake service: the reference base loaded (the creation screen waits
// for it), the events stream open and silent.
class RequesterTest : public ::testing::Test, protected ScreenHarness {
protected:
    RequesterTest();

    static model::VehicleDto vehicle(qint64 id, QString make, QString model, QString color);
    static model::RequestDto draft(qint64 id, model::LatLon point);
    static model::ChatMessage line(qint64 id, QString role, QString content, QList<model::ChatAction> actions = {});

    // Answers `method path` with this record (or list of records) as JSON.
    template <class T>
    void serve(QByteArray method, QByteArray path, const T& value, int status = 200) {
        service.route(std::move(method), std::move(path), Answer::json(status, model::encode(value)));
    }
    void refuse(QByteArray method, QByteArray path, int status, QString message);

    // The requests of this method and path, oldest first.
    QList<RecordedRequest> sent(QByteArrayView method, QByteArrayView path) const;

    void signInDriver(QList<model::VehicleDto> vehicles, int currentIndex = 0);
};

}  // namespace velmora::test

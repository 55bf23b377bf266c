#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <vector>

#include "e2e-road/DrivenWindow.h"
#include "e2e-road/RoadSheet.h"
#include "standin/StandinProcess.h"

namespace velmora::test {

// A driver's and a helper's client side by side against one stand-in of their own, with the pictures of
// every step a road takes. Each road says what differs: how the stand-in runs and where its pictures go.
class TwoWindowFixture : public ::testing::Test {
protected:
    // `folder` under the build's screenshots folder holds the road's pictures and its sheet `sheetName`.
    explicit TwoWindowFixture(const QString& folder, standin::testing::StandinProcess::Settings standinSettings = {},
                              QString sheetName = QStringLiteral("contact-sheet.png"));

    void SetUp() override;
    void TearDown() override;

    // Another user's client beside the two, for a road that needs a third; opened before the first step,
    // so that every step pictures the same windows. The caller waits for it to have started.
    DrivenWindow& another(const QString& who, const QString& colorScheme);
    // Every window's picture of this moment, under `name` on the sheet.
    ::testing::AssertionResult step(const QString& name);
    // Every window read by a screen reader at this moment.
    ::testing::AssertionResult readsWell();
    // Through the sign-in screen's test form.
    static ::testing::AssertionResult signIn(DrivenWindow& window, const QString& login, const QString& secret);

    standin::testing::StandinProcess standin;
    RoadSheet sheet;
    std::unique_ptr<DrivenWindow> driver;
    std::unique_ptr<DrivenWindow> helper;

private:
    std::unique_ptr<DrivenWindow> open(const QString& who, const QString& colorScheme);
    QList<DrivenWindow*> windows() const;

    QString sheetName_;
    std::vector<std::unique_ptr<DrivenWindow>> others_;
};

}  // namespace velmora::test

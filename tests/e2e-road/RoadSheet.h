#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace velmora::test {

class DrivenWindow;

// The road's pictures: both windows at every step, numbered in order, and one sheet of them all side
// by side.
class RoadSheet {
public:
    explicit RoadSheet(QString dir);

    const QString& dir() const { return dir_; }
    // Saves the pictures of the windows as "<nn>-<step>-<who>.png".
    ::testing::AssertionResult take(const QString& step, const QList<DrivenWindow*>& windows);
    // One PNG of every step taken so far, each step's windows beside each other under its name.
    bool compose(const QString& path) const;

private:
    struct Step {
        QString caption;
        QStringList pictures;
    };

    QString dir_;
    QList<Step> steps_;
};

}  // namespace velmora::test

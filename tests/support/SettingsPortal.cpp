/*
 * Drives a child process by lines over its pipes: "ready" must come first, then each value written
 * must be answered with "set".
 */
#include "support/SettingsPortal.h"

#include "support/EventLoop.h"
#include "support/PrivateBus.h"

namespace velmora::test {

SettingsPortal::SettingsPortal(const PrivateBus& bus) {
    process_.setProcessEnvironment(bus.environmentFor(QProcessEnvironment::systemEnvironment()));
    process_.start(QStringLiteral(VELMORA_FAKE_SETTINGS_PORTAL), {});
    // A child that exits early also ends the wait, and without its line ready_ stays false.
    ready_ = runUntil([this] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; }) &&
             process_.readLine().trimmed() == "ready";
}

SettingsPortal::~SettingsPortal() {
    // End of input comes first, giving the child ten seconds to finish before it is killed.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000))
        process_.kill();
}

bool SettingsPortal::set(const QString& group, const QString& key, uint value) {
    process_.write((group + u' ' + key + u' ' + QString::number(value) + u'\n').toUtf8());
    return runUntil([this] { return process_.canReadLine(); }) && process_.readLine().trimmed() == "set";
}

}  // namespace velmora::test

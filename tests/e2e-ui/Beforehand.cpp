/*
 * Drives the service through API calls, each run to its end before the next, so that a window
 * opened afterwards starts from the state they left.
 */
#include "Beforehand.h"

#include "ShellWindow.h"
#include "api/VelmoraApi.h"
#include "support/RunTask.h"

namespace velmora::test {

void signedInEarlier(ShellWindow& phone, const QString& login) {
    const model::AuthSession session = runTask(phone.api().authTest(login, phone.secret(), model::ClientKind::ANDROID));
    phone.platform().setSavedToken(session.token);
    model::PresenceUpdate here;
    here.mode = model::PresenceMode::HERE;
    here.lat = kHelperWaits.lat;
    here.lon = kHelperWaits.lon;
    here.ttlSec = 3600;
    runTask(phone.api().putPresence(here));
}

model::RequestDto chosen(api::VelmoraApi& helper, api::VelmoraApi& driver, qint64 id) {
    runTask(helper.respond(id, std::nullopt));
    const model::RequestDto seen = runTask(driver.request(id));
    // Takes the first response listed, so the helper's must come first for the choice to fall on
    // them.
    return runTask(driver.choose(id, seen.responses.value(0).id));
}

}  // namespace velmora::test

#pragma once

#include "support/RepoHarness.h"
#include "ui/Session.h"

namespace velmora::test {

// A repository over the fake service and device services, installed as the session that screens
// and their models read: what a screen model test or a screen fixture stands on. Header only: a
// test that includes it links velmora_ui.
struct ScreenHarness : RepoHarness {
    explicit ScreenHarness(api::CallLimits limits = api::CallLimits{})
        : RepoHarness(data::RepoOptions{50}, limits), session(repo, service.baseUrl()) {
        ui::Session::install(&session);
    }
    ~ScreenHarness() { ui::Session::install(nullptr); }

    ui::Session session;
};

}  // namespace velmora::test

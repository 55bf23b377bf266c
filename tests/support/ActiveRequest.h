#pragma once

#include "data/Repo.h"
#include "data/RequestStore.h"
#include "model/RequestDto.h"
#include "support/AnsweredCall.h"
#include "support/RunTask.h"

#include <optional>

namespace velmora::test {

// The service's word on the user's active request, applied as the repository's own refresh applies
// its answer: how a test starts from an active request, or from none, when the call that told it is
// not what the test is about. Header only: a test that includes it links velmora_data.
inline void serviceSaysActive(data::Repo& repo, std::optional<model::RequestDto> request) {
    runTask(repo.requests().readActive(answering(std::move(request))));
}

}  // namespace velmora::test

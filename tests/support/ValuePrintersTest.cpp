#include "support/ValuePrinters.h"

#include "model/Model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace velmora::test {
namespace {

using ::testing::HasSubstr;
using ::testing::PrintToString;

// What a failed comparison of the repository's values says: their fields by name, also inside the
// optional and the lists the repository holds them in.
TEST(ValuePrinters, AFailedComparisonNamesTheFields) {
    model::RequestDto request;
    request.id = 7;
    request.state = model::RequestState::CHOSEN;
    const model::InboxItem offered{.request = request, .wave = 2};
    const struct {
        std::string printed;
        const char* shows;
    } cases[] = {
        {PrintToString(request), R"("id":7,"state":"chosen")"},
        {PrintToString(std::optional(request)), R"("id":7,"state":"chosen")"},
        {PrintToString(QList{offered}), R"("wave":2)"},
        {PrintToString(model::RequestState::CHOSEN), "chosen"},
        {PrintToString(data::LinkedRequest{.id = 7, .share = QStringLiteral("tok")}), R"(request 7 shared as "tok")"},
        {PrintToString(data::Picked{QStringLiteral("home"), {55.5, 37.25}}), R"("home" at {"lat":55.5,"lon":37.25})"},
        {PrintToString(model::LatLon{std::numeric_limits<double>::quiet_NaN(), 0}), "without a JSON form"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(c.printed, HasSubstr(c.shows));
}

}  // namespace
}  // namespace velmora::test

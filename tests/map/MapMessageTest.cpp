#include "ui/components/MapMessage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmora::ui::components;
namespace mm = velmora::ui::components::map_message;

namespace {

struct GoodCase {
    QString text;
    MapMessage message;
};

TEST(ReadMapMessage, ReadsEveryKnownMessage) {
    const GoodCase cases[] = {
        {R"({"t":"ready"})", mm::Ready{}},
        {R"({"t":"ready","extra":[1,{"a":null}]})", mm::Ready{}},
        {R"({"t":"click","id":42,"seq":1})", mm::Click{42, 1}},
        {R"({"t":"click","id":-7,"seq":1})", mm::Click{-7, 1}},
        {R"({"t":"click","id":9223372036854775807,"seq":1})", mm::Click{9223372036854775807, 1}},
        {R"({"t":"click","id":"42","seq":1})", mm::Click{42, 1}},
        {R"({"seq":2,"id":5,"t":"click"})", mm::Click{5, 2}},
        {R"({"t":"idle","lat":55.7522,"lon":37.6156,"seq":1})", mm::Idle{55.7522, 37.6156, 1}},
        {R"({"t":"idle","lat":55,"lon":-1e-3,"seq":1})", mm::Idle{55, -0.001, 1}},
        {R"({"t":"idle","lat":"55.5","lon":"+37.5","seq":1})", mm::Idle{55.5, 37.5, 1}},
        {" \n{\"t\":\"idle\",\"lat\":0,\"lon\":0,\"seq\":1}\t", mm::Idle{0, 0, 1}},
        {R"({"t":"idle","lat":-90,"lon":180,"seq":1})", mm::Idle{-90, 180, 1}},
        {R"({"t":"idle","lat":66.5,"lon":190,"seq":1})", mm::Idle{66.5, -170, 1}},
        {R"({"t":"idle","lat":66.5,"lon":-530,"seq":1})", mm::Idle{66.5, -170, 1}},
        {R"({"t":"idle","lat":"+55.5","lon":"-1e43","seq":1})", mm::Idle{55.5, std::remainder(-1e43, 360.0), 1}},
        {R"({"t":"click","id":42,"seq":3})", mm::Click{42, 3}},
        {R"({"t":"idle","lat":55,"lon":37,"seq":"12"})", mm::Idle{55, 37, 12}},
        {R"({"t":"drawn","seq":7})", mm::Drawn{7}},
    };
    for (const auto& c : cases) {
        const auto read = readMapMessage(c.text);
        ASSERT_TRUE(read.has_value()) << c.text.toStdString();
        EXPECT_EQ(*read, c.message) << c.text.toStdString();
    }
}

TEST(ReadMapMessage, IgnoresEverythingElse) {
    const QString cases[] = {
        "",
        "ready",
        R"("ready")",
        R"(["ready"])",
        "null",
        R"({"t":"ready")",
        R"({"t":"ready"} x)",
        R"({})",
        R"({"t":null})",
        R"({"t":1})",
        R"({"t":true})",
        R"({"t":["ready"]})",
        R"({"t":{"t":"ready"}})",
        R"({"t":"Ready"})",
        R"({"t":"ready "})",
        R"({"t":"unknown"})",
        R"({"t":"click","seq":1})",
        R"({"t":"click","id":null,"seq":1})",
        R"({"t":"click","id":4.5,"seq":1})",
        R"({"t":"click","id":42.0,"seq":1})",
        R"({"t":"click","id":1e3,"seq":1})",
        R"({"t":"click","id":9223372036854775808,"seq":1})",
        R"({"t":"click","id":"4x","seq":1})",
        R"({"t":"click","id":"+-4","seq":1})",
        R"({"t":"click","id":" 4","seq":1})",
        R"({"t":"click","id":true,"seq":1})",
        R"({"t":"click","id":[42],"seq":1})",
        R"({"t":"idle","lat":55.7,"seq":1})",
        R"({"t":"idle","lon":37.6,"seq":1})",
        R"({"t":"idle","lat":null,"lon":37.6,"seq":1})",
        R"({"t":"idle","lat":"north","lon":37.6,"seq":1})",
        R"({"t":"idle","lat":"nan","lon":37.6,"seq":1})",
        R"({"t":"idle","lat":"inf","lon":37.6,"seq":1})",
        R"({"t":"idle","lat":{"v":1},"lon":37.6,"seq":1})",
        R"({"t":"idle","lat":55.7,"lon":false,"seq":1})",
        R"({"t":"idle","lat":90.5,"lon":37.6,"seq":1})",
        R"({"t":"idle","lat":-1e43,"lon":37.6,"seq":1})",
        R"({"t":"click","id":42})",
        R"({"t":"idle","lat":55.7522,"lon":37.6156})",
        R"({"t":"click","id":42,"seq":null})",
        R"({"t":"click","id":42,"seq":1.5})",
        R"({"t":"idle","lat":55,"lon":37,"seq":[1]})",
        R"({"t":"drawn"})",
        R"({"t":"drawn","seq":"x"})",
    };
    for (const auto& text : cases)
        EXPECT_FALSE(readMapMessage(text).has_value()) << text.toStdString();
}

}  // namespace

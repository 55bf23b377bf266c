/*
 * Cross-checks the reference data that is built into the program. The tests walk the failure
 * types, equipment, readiness items and assistant script and look up each code they mention where
 * it should be defined. Icons are compared with the client's own table, and the served JSON is
 * read back with the client's decoder.
 */
#include <gtest/gtest.h>

#include <set>

#include <QSet>

#include "standin/Assistant.h"
#include "standin/ReferenceBase.h"
#include "ui/icons/TablerIconPaths.h"

// The compiled-in reference base is sound: every code it refers to exists, and every icon is one the
// client can draw.
namespace velmora::standin {
namespace {

// The names the client's generated icon table holds: an icon outside it would draw nothing.
const std::set<std::string>& clientIcons() {
    // Built once, on the first call, and shared by later ones.
    static const std::set<std::string> icons = [] {
        std::set<std::string> names;
        for (const ui::IconPaths& icon : ui::tablerIconPaths())
            names.insert(icon.name.toString().toStdString());
        return names;
    }();
    return icons;
}

class ReferenceBaseTest : public ::testing::Test {
protected:
    ReferenceBase reference;
    // Refers into `reference`, so it must be declared after it.
    const geo::Knowledge& knowledge = reference.knowledge();
};

TEST_F(ReferenceBaseTest, ServedDocumentReadsBackWithTheClientsCodec) {
    const QByteArray served = QByteArray::fromStdString(reference.document().dump());
    // Compares the whole structure, so a value changed or lost on the way through JSON makes the
    // test fail.
    EXPECT_EQ(model::decode<geo::Knowledge>(served), knowledge);
}

TEST_F(ReferenceBaseTest, ListsAtLeastTwelveFailureTypesWithWhatHelpersNeed) {
    ASSERT_GE(knowledge.failures.size(), 12);
    QSet<QString> codes;
    for (const geo::FailureType& failure : knowledge.failures) {
        SCOPED_TRACE(failure.code.toStdString());
        EXPECT_FALSE(codes.contains(failure.code)) << "duplicate code";
        codes.insert(failure.code);
        EXPECT_FALSE(failure.title.isEmpty());
        EXPECT_FALSE(failure.phrases.isEmpty());
        EXPECT_FALSE(failure.selfHelp.isEmpty());
        // Equipment and its alternatives follow the same rule, so one loop covers both lists.
        for (const auto* list : {&failure.equipment, &failure.alt}) {
            for (const QString& code : *list)
                EXPECT_TRUE(reference.hasEquipment(code)) << code.toStdString();
        }
        // A checklist is optional, but one that is named must exist.
        if (failure.checklist) {
            EXPECT_NE(reference.checklist(*failure.checklist), nullptr) << failure.checklist->toStdString();
        }
        EXPECT_TRUE(reference.reward(failure.code).has_value());
        EXPECT_TRUE(reference.script().failures.contains(failure.code)) << "the assistant knows no words for it";
    }
}

TEST_F(ReferenceBaseTest, EveryIconIsOneTheClientDraws) {
    ASSERT_FALSE(knowledge.equipment.isEmpty());
    ASSERT_FALSE(knowledge.readiness.isEmpty());
    // Codes and icons from both lists are gathered into one, so a single loop can check them and
    // name the code at fault.
    std::vector<std::pair<QString, std::optional<QString>>> icons;
    for (const auto& item : knowledge.equipment)
        icons.emplace_back(item.code, item.icon);
    for (const auto& item : knowledge.readiness)
        icons.emplace_back(item.code, item.icon);
    for (const auto& [code, icon] : icons) {
        // Must be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(icon.has_value()) << code.toStdString();
        EXPECT_TRUE(clientIcons().contains(icon->toStdString())) << code.toStdString() << ": " << icon->toStdString();
    }
}

TEST_F(ReferenceBaseTest, AssistantWordsAreWrittenAsTheMatcherCompares) {
    for (const auto& [code, failure] : reference.script().failures) {
        // The reverse of the check in the failure types test: the script may not know a failure
        // that the reference base lacks.
        EXPECT_NE(reference.failure(code), nullptr) << code.toStdString();
        // Normalising a stem must leave it unchanged. One with a capital letter, say, could never
        // match if the text compared with it is lowercased.
        for (const QString& stem : failure.keywords)
            EXPECT_EQ(stem, normaliseText(stem)) << stem.toStdString();
    }
}

}  // namespace
}  // namespace velmora::standin

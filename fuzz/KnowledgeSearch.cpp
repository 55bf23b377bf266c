// Feeds typed text to the failure search over the stand-in's reference base, which has the size and
// the wording of the real one. The first byte picks the vehicle type (none, each wire name, or a
// text the service never sent); the rest is the query. Hits are failure types of that vehicle type,
// each once, and a blank query gives them all.

#include "Expect.h"
#include "geo/Knowledge.h"
#include "model/Codec.h"
#include "model/Enumerations.h"
#include "model/TextRules.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

using namespace velmora;
using fuzz::expect;

const geo::Knowledge& base() {
    static const geo::Knowledge knowledge = [] {
        QFile file(QStringLiteral(VELMORA_FUZZ_KNOWLEDGE));
        expect(file.open(QIODevice::ReadOnly), "the reference base is readable");
        return model::decode<geo::Knowledge>(file.readAll());
    }();
    return knowledge;
}

std::optional<QString> vehicleType(std::uint8_t pick) {
    const QList<model::VehicleType> types = model::entries<model::VehicleType>();
    const qsizetype choice = pick % (types.size() + 2);
    if (choice == 0)
        return std::nullopt;
    if (choice <= types.size())
        return model::db(types[choice - 1]);
    return QStringLiteral("SUBMARINE");
}

QList<geo::FailureType> ofType(const std::optional<QString>& type) {
    QList<geo::FailureType> pool;
    for (const geo::FailureType& failure : base().failures) {
        if (!type || failure.types.isEmpty() || failure.types.contains(*type))
            pool.append(failure);
    }
    return pool;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::optional<QString> type = vehicleType(data[0]);
    const QString query = fuzz::text(data + 1, size - 1);

    const QList<geo::FailureType> hits = base().searchFailures(query, type);
    const QList<geo::FailureType> pool = ofType(type);
    for (qsizetype i = 0; i < hits.size(); ++i) {
        expect(pool.contains(hits[i]), "hits are failure types of the vehicle type");
        expect(!hits.mid(i + 1).contains(hits[i]), "each hit once");
    }
    if (model::text::trim(query).isEmpty())
        expect(hits == pool, "a blank query gives every failure type of the vehicle type");

    base().failure(query);
    base().equipmentTitle(query);
    return 0;
}

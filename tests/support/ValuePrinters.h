#pragma once

#include "data/LinkedRequest.h"
#include "data/Picked.h"
#include "model/Codec.h"
#include "model/DbEnum.h"
#include "model/Record.h"

#include <ostream>

// Lets GoogleTest show the client's values in failure messages by their fields, not their bytes
// (found by argument-dependent lookup). Every test of one executable that compares these values
// should see it, or the executable keeps whichever printer the linker meets first. Header only: a
// test that includes it links velmora_model.

namespace velmora::model {

// A record as the service writes it: every key by name, in its table's order.
template <Record R>
void PrintTo(const R& record, std::ostream* os) {
    try {
        *os << encode(record).toStdString();
    } catch (const EncodeError& e) {
        *os << "a record without a JSON form (" << e.what() << ')';
    }
}

template <DbEnum E>
void PrintTo(const E& value, std::ostream* os) {
    *os << wireName(value);
}

}  // namespace velmora::model

namespace velmora::data {

inline void PrintTo(const LinkedRequest& link, std::ostream* os) {
    *os << "request " << link.id;
    if (link.share)
        *os << " shared as \"" << link.share->toStdString() << '"';
}

inline void PrintTo(const Picked& picked, std::ostream* os) {
    *os << '"' << picked.purpose.toStdString() << "\" at ";
    model::PrintTo(picked.point, os);
}

}  // namespace velmora::data

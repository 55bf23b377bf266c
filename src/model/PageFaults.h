#pragma once

// Under the client's allocator rule every buffer of a mebibyte or more is a mapping of its own, whose
// pages the kernel hands over one fault at a time as the writes first reach them. On a virtual
// machine a fault is dear (10 µs a page here, against a few nanoseconds a byte for the rest of a
// decode), so a buffer about to be written whole is faulted in by one call instead: the kernel then
// maps all its pages in a single pass.

#include <QList>

#include <cstddef>

namespace velmora::model::detail {

// Asks the kernel to map the whole pages within `bytes` from `begin` for writing; too small a range
// is left to fault as usual, and so is the whole where the kernel cannot do it.
void faultInPages(void* begin, std::size_t bytes);

// The room a list has reserved beyond its elements.
template <class T>
void faultInRoom(QList<T>& list) {
    faultInPages(list.data() + list.size(), std::size_t(list.capacity() - list.size()) * sizeof(T));
}

}  // namespace velmora::model::detail

#pragma once
// Writes a binary object graph (MS-NRBF) in the subset that ReadNrbf reads: the root object first,
// then every object reached from it in the order first referenced. A class's metadata is written
// with its first object and referred to by later ones; a library record precedes the first record
// that names the library; strings are written in place the first time and referenced after that;
// runs of null array elements are written as one record.

#include "framework/runtime/bytes.h"
#include "framework/runtime/nrbf_model.h"

#include <optional>
#include <string>

namespace fw {

struct NrbfWriteResult {
    std::optional<Bytes> bytes;  // set on success
    std::string error;                // why the graph could not be written
};

// Fails on a graph that does not hold together: a missing root, object or library, a value that
// does not match its member's type, or a record outside the subset.
NrbfWriteResult WriteNrbf(const NrbfGraph& graph);

}  // namespace fw

#pragma once
// Reads one binary object graph (MS-NRBF) from bytes. The subset read: the serialization header
// (version 1.0), library records, classes with members and types, objects of a class already
// described (class by id), strings, member references, single-dimension arrays of class objects
// and of strings, nulls and runs of nulls, and the message end. Numbers are little endian, texts
// UTF-8 with 7-bit length prefixes.
//
// Every length, count and id is checked against the bytes left before anything is allocated
// (array lengths, which runs of nulls make cheap, against a budget of 128 elements per input byte);
// references are resolved after the whole stream; bytes after the message end are ignored. Any
// other record, a truncated stream, a dangling reference or an id used twice fails the read with
// a message; nothing is thrown.

#include "framework/runtime/bytes.h"
#include "framework/runtime/nrbf_model.h"

#include <optional>
#include <string>

namespace fw {

struct NrbfReadResult {
    std::optional<NrbfGraph> graph;  // set on success
    std::string error;               // why the read failed, with the byte offset
};

NrbfReadResult ReadNrbf(ByteView bytes);

}  // namespace fw

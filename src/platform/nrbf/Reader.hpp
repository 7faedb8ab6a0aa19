#pragma once
// Reads a graph in the binary object-graph format without trusting the bytes.
//
// The format's own maintainers warn that its reference reader is unsafe: the file names the
// types to build. This reader builds nothing from the file's names. It accepts only the
// classes of the caller's schema, each with exactly its member names, order and types, and
// only the record kinds the writer produces (Writer.hpp; a string written once and referred
// to later is accepted as well as one written afresh). It also:
//  - checks every length and count against the bytes left and against Limits, and grows
//    what it reads only as the bytes arrive, never from a declared size;
//  - reads records in a loop and walks the graph with a queue, so no hostile nesting can
//    exhaust the stack; the graph's depth is capped;
//  - requires unique positive ids, references that point at a record of the expected class,
//    array or string, every object referred to once (no sharing, no cycles, no strays) and
//    booleans that are 0 or 1, UTF-8 strings, and nothing after the message end.
// The first problem found ends the read with a message and the byte offset where it is.

#include "platform/nrbf/Graph.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::nrbf {

struct Limits {
    std::size_t MaxArrayLength = 1 << 16; // items in one array
    std::size_t MaxValues = 1 << 18;      // members and items in the whole graph
    std::size_t MaxRecords = 1 << 16;     // objects, arrays and strings
    std::size_t MaxStringBytes = 1 << 16; // one string's UTF-8 bytes
    std::size_t MaxDepth = 64;            // nodes from the root to the deepest leaf
};

struct ReadError {
    std::string Message;    // what is wrong and what was expected
    std::size_t Offset = 0; // byte offset of the problem in the input
};

// True with `graph` filled (its root is an object of the schema's root class); false with
// `error` set and `graph` holding nothing of use.
bool Read(std::string_view bytes, const Schema& schema, Graph& graph, ReadError& error,
          const Limits& limits = {});

} // namespace platform::nrbf

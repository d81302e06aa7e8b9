#pragma once

#include <cstdint>
#include <string_view>

#include "generate/output.h"
#include "tree/node.h"

namespace quarn {

// The loop variable of the async forms that pass a stream on piece by piece.
inline constexpr std::string_view kChunk = "_quarn_chunk";

// Opens `yield from` of the stream that the caller writes next, or its form in an
// `async def` body, where `yield from` is not allowed: a loop that yields each piece,
// `async for` when the stream is asynchronous. The caller ends with
// `write_pass_on_close`.
void write_pass_on_open(Output& out, bool over_async_stream);
void write_pass_on_close(Output& out, uint64_t indent);

// The body of a function that must be a generator (a component or a slot function): the
// nodes, then an empty `yield from` when they would write no yield, since a function
// without one returns None, or a coroutine in an `async def` body.
void emit_generator_body(const NodeList& nodes, Output& out, uint64_t indent);

}  // namespace quarn

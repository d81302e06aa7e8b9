#pragma once

#include <cstdint>
#include <string_view>

#include "generate/output.h"
#include "tree/node.h"

namespace quarn {

// The loop variable of the async forms that pass a stream on piece by piece.
inline constexpr std::string_view kChunk = "_quarn_chunk";
// The name an `async def` body gives a called component's stream to test its kind.
inline constexpr std::string_view kStream = "_quarn_stream";

// Opens `yield from` of the plain iterable that the caller writes next, or its form in
// an `async def` body, where `yield from` is not allowed: a loop that yields each piece.
// The caller ends with `write_pass_on_close`.
void write_pass_on_open(Output& out);
void write_pass_on_close(Output& out, uint64_t indent);

// In an `async def` body, passes on the pieces of the variable `stream`, which may be
// asynchronous or not: a component's stream and a slot argument may be either.
void write_pass_on_either(Output& out, std::string_view stream, uint64_t indent);

// The body of a function that must be a generator (a component or a slot function): the
// nodes, then an empty `yield from` when they would write no yield, since a function
// without one returns None, or a coroutine in an `async def` body. `between_tags` as
// for `emit_statements`.
void emit_generator_body(const NodeList& nodes, Output& out, uint64_t indent,
                         bool between_tags = false);

}  // namespace quarn

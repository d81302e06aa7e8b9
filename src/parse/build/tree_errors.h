#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "error/compile_error.h"
#include "tree/position.h"

namespace quarn {

// The diagnostics of the tree builder's block, indentation, tag and nesting checks.
// They are built out of line, so their temporaries stay out of the recursive readers.

CompileError stray_branch_error(const Span& span);
CompileError stray_end_error(const Span& span);
CompileError end_misaligned_error(const Span& span, uint64_t opener_column);
CompileError block_required_error(const Span& span);
CompileError indentation_error(const Span& span);
CompileError unrecognized_keyword_error(std::string_view keyword, const Span& span);
CompileError for_loop_error(std::string_view keyword, const Span& span);
// Python refuses these statements, so they are reported here rather than in the module.
CompileError try_without_handler_error(const Span& span);
CompileError try_else_without_except_error(const Span& span);
CompileError match_without_case_error(const Span& span);
CompileError case_without_pattern_error(const Span& span);

// `span` is the end of the input, `open_span` the opening tag.
CompileError unclosed_element_error(const std::string& name, const Span& span,
                                    const Span& open_span);
CompileError unclosed_component_error(const std::string& expression, const Span& span,
                                      const Span& open_span);
CompileError unclosed_slot_error(const std::string& name, const Span& span, const Span& open_span);

// A closing tag that closes something else than the innermost open tag, `opening`, or,
// with no tag open, closes nothing; both tags as written.
CompileError mismatched_closing_tag_error(std::string_view closing, const Span& span,
                                          std::string_view opening, const Span& open_span);
CompileError unopened_closing_tag_error(std::string_view closing, const Span& span,
                                        std::string_view opening);

CompileError nesting_too_deep_error(uint32_t limit, const Span& opener);
CompileError block_levels_error(uint32_t limit, const Span& opener);

}  // namespace quarn

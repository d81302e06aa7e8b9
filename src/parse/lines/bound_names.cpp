#include "parse/lines/bound_names.h"

#include <array>
#include <limits>
#include <string>
#include <utility>

#include "text/python_identifier.h"

namespace quarn {

namespace {

// How the nodes under a node are read: as code of the scope, as targets that a value
// is bound to, as a `case` pattern, as the names an import binds, or not at all.
enum class Mode : uint8_t { Scope, Target, Pattern, Import, ImportName, ImportAlias, Skip };

struct Frame {
  std::string_view kind;
  Mode mode;
  bool annotation_only;  // the targets of an annotation without a value
};

template <size_t N>
bool is_one_of(std::string_view kind, const std::array<std::string_view, N>& kinds) {
  for (std::string_view candidate : kinds) {
    if (kind == candidate) return true;
  }
  return false;
}

// Brackets, stars and lists that a target's names stand in.
constexpr std::array<std::string_view, 10> kUnpacking = {
    "pattern_list", "tuple_pattern",           "list_pattern", "list_splat_pattern",
    "tuple",        "list",                    "expression_list", "parenthesized_expression",
    "list_splat",   "as_pattern_target"};

// Statements and the parts of statements that hold targets; the rest of the code binds
// only through `:=`.
constexpr std::array<std::string_view, 22> kStructure = {
    "module",          "expression_statement", "assignment",       "augmented_assignment",
    "named_expression", "import_statement",    "import_from_statement", "delete_statement",
    "for_statement",   "with_statement",       "with_clause",      "with_item",
    "as_pattern",      "try_statement",        "except_clause",    "match_statement",
    "block",           "case_clause",          "function_definition", "class_definition",
    "decorated_definition", "if_statement"};

class Collector {
 public:
  Collector(std::string_view text, uint32_t start, uint32_t length, bool search_expressions,
            std::vector<BoundName>& names)
      : text_(text), start_(start), stop_(start + length), search_(search_expressions),
        names_(names) {}

  // The commonest statements without a walk: an expression, or an assignment to a
  // name, augmented, annotated or chained (`a = b = 1`). `expression` is the statement's
  // expression, null for a statement of another kind. False, with nothing bound, for a
  // statement that needs a walk.
  bool read_plain(TSNode statement, TSNode expression) {
    if (ts_node_is_null(expression)) {
      // `pass`, `return x`, ... bind nothing.
      const std::string_view kind = ts_node_type(statement);
      return kind != "import_statement" && kind != "import_from_statement" &&
             kind != "delete_statement";
    }
    if (ts_node_child_count(statement) != 1) return false;
    const size_t first = names_.size();
    TSNode node = expression;
    while (true) {
      const std::string_view form = ts_node_type(node);
      if (form != "assignment" && form != "augmented_assignment") return true;
      const uint32_t left_start = ts_node_start_byte(node);
      const uint32_t left_end = name_target_end(left_start);
      if (left_end == left_start) {
        names_.resize(first);
        return false;
      }
      // `name: Type` is the name, ':' and the type.
      const uint32_t count = ts_node_child_count(node);
      bind_text(left_start, left_end,
                form == "assignment" && count == 3 && is_annotation_at(left_end));
      // Only a value with an '=' of its own can be another assignment.
      const std::string_view rest =
          text_.substr(left_end, ts_node_end_byte(node) - left_end);
      if (rest.find('=', rest.find('=') + 1) == std::string_view::npos) return true;
      node = ts_node_child(node, count - 1);
    }
  }

  void walk(TSNode root) {
    if (!enter(root, Mode::Scope, false)) return;
    CursorHandle cursor(root);
    std::vector<Frame> frames;
    frames.push_back(frame_of(root, Mode::Scope, false));
    if (!ts_tree_cursor_goto_first_child(cursor.get())) return;
    while (true) {
      const TSNode node = ts_tree_cursor_current_node(cursor.get());
      const char* field = ts_tree_cursor_current_field_name(cursor.get());
      const Frame& parent = frames.back();
      const std::string_view kind = ts_node_type(node);
      const Mode mode =
          child_mode(parent, field ? std::string_view(field) : std::string_view(), kind);
      if (mode != Mode::Skip && enter(node, mode, parent.annotation_only) &&
          ts_tree_cursor_goto_first_child(cursor.get())) {
        frames.push_back(frame_of(node, mode, parent.annotation_only));
        continue;
      }
      while (!ts_tree_cursor_goto_next_sibling(cursor.get())) {
        frames.pop_back();
        if (frames.empty() || !ts_tree_cursor_goto_parent(cursor.get())) return;
      }
    }
  }

 private:
  static Frame frame_of(TSNode node, Mode mode, bool annotation_only) {
    const std::string_view kind = ts_node_type(node);
    if (mode == Mode::Target && !is_one_of(kind, kUnpacking)) mode = Mode::Scope;
    if (mode == Mode::Scope && kind == "assignment") {
      // `name: Type` without a value.
      annotation_only = ts_node_is_null(ts_node_child_by_field_name(node, "right", 5));
    } else if (mode != Mode::Target) {
      annotation_only = false;
    }
    return Frame{kind, mode, annotation_only};
  }

  static Mode child_mode(const Frame& parent, std::string_view field, std::string_view kind) {
    switch (parent.mode) {
      case Mode::Target:
        return Mode::Target;
      case Mode::Pattern:
        // A class's name, a keyword's name and a mapping's key capture nothing.
        if ((parent.kind == "class_pattern" && kind == "dotted_name") ||
            (parent.kind == "keyword_pattern" && kind == "identifier") ||
            (parent.kind == "dict_pattern" && field == "key")) {
          return Mode::Skip;
        }
        return Mode::Pattern;
      case Mode::Import:
        if (field != "name") return Mode::Skip;
        return kind == "aliased_import" ? Mode::ImportAlias : Mode::ImportName;
      case Mode::ImportAlias:
        return field == "alias" ? Mode::Target : Mode::Skip;
      case Mode::ImportName:
      case Mode::Skip:
        return Mode::Skip;
      case Mode::Scope:
        break;
    }
    const std::string_view parent_kind = parent.kind;
    // Bodies are `pass` in a probe; a match's body holds its cases.
    if (kind == "block" && parent_kind != "match_statement") return Mode::Skip;
    if (parent_kind == "import_statement" || parent_kind == "import_from_statement") {
      return child_mode(Frame{parent_kind, Mode::Import, false}, field, kind);
    }
    if (parent_kind == "assignment" || parent_kind == "augmented_assignment") {
      if (field == "left") return Mode::Target;
      if (field == "type") return Mode::Skip;
    } else if (parent_kind == "named_expression" || parent_kind == "function_definition" ||
               parent_kind == "class_definition") {
      if (field == "name") return Mode::Target;
    } else if (parent_kind == "for_statement" || parent_kind == "as_pattern") {
      if (field == "left" || field == "alias") return Mode::Target;
    } else if (parent_kind == "for_in_clause") {
      // A comprehension's own variables.
      if (field == "left") return Mode::Skip;
    } else if (parent_kind == "case_clause") {
      if (kind == "case_pattern") return Mode::Pattern;
    } else if (parent_kind == "delete_statement") {
      return Mode::Target;
    }
    return Mode::Scope;
  }

  // Handles a node read in `mode`; says whether the nodes under it are read too.
  bool enter(TSNode node, Mode mode, bool annotation_only) {
    const std::string_view kind = ts_node_type(node);
    switch (mode) {
      case Mode::Target:
        if (kind == "identifier") {
          bind(node, annotation_only);
          return false;
        }
        // An attribute or an item binds no name; its code binds only through `:=`.
        return is_one_of(kind, kUnpacking) || search_;
      case Mode::Pattern:
        if (kind == "dotted_name") {
          // A dotted name is a value to compare with; a plain one captures.
          if (ts_node_named_child_count(node) == 1) capture(ts_node_named_child(node, 0));
          return false;
        }
        if (kind == "identifier") {
          capture(node);
          return false;
        }
        return true;
      case Mode::ImportName:
        // `import a.b` binds `a`.
        bind(ts_node_named_child(node, 0), false);
        return false;
      case Mode::Import:
      case Mode::ImportAlias:
        return true;
      case Mode::Skip:
        return false;
      case Mode::Scope:
        break;
    }
    if (kind == "lambda" || kind == "global_statement" || kind == "nonlocal_statement" ||
        kind == "identifier") {
      return false;
    }
    return search_ || is_one_of(kind, kStructure);
  }

  void capture(TSNode name) {
    if (ts_node_is_null(name) || text_of(name) == "_") return;
    bind(name, false);
  }

  // Where the target of the assignment at `start` ends when it is one name, which is then
  // all the text before the operator; `start` when it is more. The parse has found an
  // assignment there, so a name followed by an operator is its whole target.
  uint32_t name_target_end(uint32_t start) const {
    size_t end = start;
    while (end < text_.size() && is_name_byte(text_[end])) ++end;
    if (end == start || (text_[start] >= '0' && text_[start] <= '9')) return start;
    const size_t code = text_.find_first_not_of(" \t\f\\\r\n", end);
    if (code == std::string_view::npos ||
        std::string_view("=:+-*/%@&|^<>").find(text_[code]) == std::string_view::npos) {
      return start;
    }
    return static_cast<uint32_t>(end);
  }

  // Whether the ':' of an annotation is the first code at `offset`.
  bool is_annotation_at(uint32_t offset) const {
    const size_t code = text_.find_first_not_of(" \t\f\\\r\n", offset);
    return code != std::string_view::npos && text_[code] == ':';
  }

  std::string_view text_of(TSNode node) const {
    const uint32_t start = ts_node_start_byte(node);
    return text_.substr(start, ts_node_end_byte(node) - start);
  }

  void bind(TSNode name, bool annotation_only) {
    if (ts_node_is_null(name)) return;
    bind_text(ts_node_start_byte(name), ts_node_end_byte(name), annotation_only);
  }

  void bind_text(uint32_t start, uint32_t stop, bool annotation_only) {
    if (start < start_ || stop > stop_ || stop <= start) return;
    names_.push_back(BoundName{start - start_, stop - start, annotation_only});
  }

  std::string_view text_;
  uint32_t start_;
  uint32_t stop_;
  bool search_;
  std::vector<BoundName>& names_;
};

// Reads an import from its text, which the parse found to be one import and nothing
// else: each dotted name imported binds its first name, or the alias that `as` gives it,
// and the module of a `from` import binds nothing. Between the words stand blanks,
// brackets, commas, line continuations and comments.
class ImportText {
 public:
  ImportText(std::string_view line, std::vector<BoundName>& names)
      : line_(line), names_(names) {}

  void read(bool from) {
    if (from) {
      // The module's words and dots run to the keyword.
      while (true) {
        skip_between(".");
        const std::string_view word = next_word();
        if (word.empty() || word == "import") break;
      }
    } else {
      next_word();
    }
    while (true) {
      skip_between("(),*");
      const size_t first = at_;
      const std::string_view name = next_word();
      if (name.empty()) return;
      while (true) {
        skip_between("");
        if (at_ >= line_.size() || line_[at_] != '.') break;
        ++at_;
        skip_between("");
        next_word();
      }
      skip_between("");
      const size_t after = at_;
      if (next_word() == "as") {
        skip_between("");
        const size_t alias = at_;
        keep(alias, next_word());
      } else {
        at_ = after;
        keep(first, name);
      }
    }
  }

 private:
  void skip_between(std::string_view also) {
    while (at_ < line_.size()) {
      const char c = line_[at_];
      if (c == '#') {
        const size_t end = line_.find('\n', at_);
        at_ = end == std::string_view::npos ? line_.size() : end;
      } else if (c == ' ' || c == '\t' || c == '\f' || c == '\\' || c == '\r' || c == '\n' ||
                 also.find(c) != std::string_view::npos) {
        ++at_;
      } else {
        return;
      }
    }
  }

  std::string_view next_word() {
    const size_t start = at_;
    while (at_ < line_.size() && is_name_byte(line_[at_])) ++at_;
    return line_.substr(start, at_ - start);
  }

  void keep(size_t offset, std::string_view word) {
    if (word.empty()) return;
    names_.push_back(
        BoundName{static_cast<uint32_t>(offset), static_cast<uint32_t>(word.size()), false});
  }

  std::string_view line_;
  std::vector<BoundName>& names_;
  size_t at_ = 0;
};

// What a piece of code is put between so that it parses as the Python it is where it
// stands; bodies are `pass`.
struct Probe {
  std::string_view before;
  std::string_view after;
};

Status collect_bound_names(PythonParser& parser, TSNode node, std::string_view text,
                           uint32_t start, uint32_t length, bool search_expressions,
                           std::vector<BoundName>& names) {
  Collector collector(text, start, length, search_expressions, names);
  Result<bool> walked = parser.memory().run([&] {
    collector.walk(node);
    return true;
  });
  if (!walked) return walked.take_error();
  return Ok{};
}

Probe probe_of(BindingSite site) {
  switch (site) {
    case BindingSite::Statement:
      return {"", ""};
    case BindingSite::ForTarget:
      return {"for ", " in _:\n pass"};
    case BindingSite::WithItems:
      return {"with ", "\n pass"};
    case BindingSite::ExceptClause:
      return {"try:\n pass\nexcept ", "\n pass"};
    case BindingSite::CasePattern:
      return {"match _:\n case ", "\n  pass"};
    case BindingSite::BlockHeader:
      return {"", "\n pass"};
    case BindingSite::MatchSubject:
      return {"match ", "\n case _:\n  pass"};
    case BindingSite::Condition:
      return {"if ", "\n pass"};
    case BindingSite::Expression:
      return {"(", "\n)"};
  }
  return {"", ""};
}

}  // namespace

Status collect_line_names(PythonParser& parser, TSNode root, TSNode statement,
                          TSNode expression, std::string_view line,
                          std::vector<BoundName>& names) {
  // Only `:=` binds inside an expression.
  const bool walrus = line.find(":=") != std::string_view::npos;
  const uint32_t size = static_cast<uint32_t>(line.size());
  if (!walrus && ts_node_child_count(root) == 1) {
    // A line of one plain statement or one import, the commonest, needs no walk.
    Collector collector(line, 0, size, false, names);
    if (collector.read_plain(statement, expression)) return Ok{};
    const std::string_view kind = ts_node_type(statement);
    if (kind == "import_statement" || kind == "import_from_statement") {
      ImportText(line, names).read(kind == "import_from_statement");
      return Ok{};
    }
  }
  return collect_bound_names(parser, root, line, 0, size, walrus, names);
}

Result<std::vector<BoundName>> read_bound_names(PythonParser& parser, std::string_view code,
                                                BindingSite site) {
  const Probe probe = probe_of(site);
  std::vector<BoundName> names;
  // The parser addresses its input with 32-bit offsets.
  if (code.size() >= std::numeric_limits<uint32_t>::max() - 32) return names;
  std::string text;
  text.reserve(probe.before.size() + code.size() + probe.after.size());
  text.append(probe.before).append(code).append(probe.after);
  Result<TreeHandle> parsed = parser.parse(text, TSParseOptions{});
  if (!parsed) return parsed.take_error();
  const TreeHandle tree = parsed.take_value();
  if (!tree) return names;
  const TSNode root = ts_tree_root_node(tree.get());
  if (ts_node_has_error(root)) return names;
  Status collected = collect_bound_names(parser, root, text,
                                         static_cast<uint32_t>(probe.before.size()),
                                         static_cast<uint32_t>(code.size()), true, names);
  if (!collected) return collected.take_error();
  return names;
}

}  // namespace quarn

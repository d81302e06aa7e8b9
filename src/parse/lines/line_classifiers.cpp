#include "parse/lines/line_classifiers.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "parse/lines/bound_names.h"
#include "parse/lines/plain_annotation.h"
#include "parse/lines/python_syntax_errors.h"
#include "treesitter/tree_sitter_handles.h"
#include "text/python_identifier.h"
#include "text/python_lexer.h"
#include "text/statement_scan.h"
#include "text/trim.h"
#include "text/unicode.h"
#include "text/utf8.h"
#include "text/word_leads.h"

namespace quarn {

namespace {

constexpr std::array<std::string_view, 7> kColonBlockOpeners = {
    "for ", "async for ", "if ", "while ", "match ", "with ", "async with "};
constexpr std::array<std::string_view, 2> kTryLines = {"try:", "try :"};
constexpr std::array<std::string_view, 2> kDefOpeners = {"def ", "async def "};
constexpr std::string_view kClassOpener = "class ";

constexpr std::array<std::string_view, 7> kBranchKeywords = {
    "else:", "else :", "elif ", "except", "finally:", "finally :", "case "};

constexpr WordLeads kOpenerLeads = [] {
  WordLeads leads;
  leads.add_all(kColonBlockOpeners);
  leads.add_all(kTryLines);
  leads.add_all(kDefOpeners);
  leads.add(kClassOpener);
  return leads;
}();

constexpr WordLeads kBranchLeads = [] {
  WordLeads leads;
  leads.add_all(kBranchKeywords);
  return leads;
}();

constexpr std::array<std::string_view, 13> kCssAtRules = {
    "@media", "@keyframes", "@import", "@charset", "@font-face",
    "@supports", "@namespace", "@page", "@counter-style", "@layer",
    "@property", "@container", "@scope"};

// First characters that no Python statement line can begin with.
constexpr std::string_view kRejectedFirstCharacters = "!\"$%&'()*+,-./:;<>?[]^`|~";

constexpr std::array<std::string_view, 14> kOperatorSigns = {
    " = ", " += ", " -= ", " *= ", " /= ", " //= ", " %= ",
    " **= ", " &= ", " |= ", " ^= ", " >>= ", " <<= ", " := "};

constexpr std::array<std::string_view, 10> kStatementKeywordPrefixes = {
    "import ", "from ", "return ", "raise ", "assert ",
    "del ", "global ", "nonlocal ", "yield ", "await "};

constexpr std::array<std::string_view, 6> kStatementKeywords = {
    "return", "raise", "break", "pass", "yield", "continue"};

// Grammar node kinds of a line that is a statement of its own.
constexpr std::array<std::string_view, 15> kAcceptedStatementKinds = {
    "assignment", "augmented_assignment", "pass_statement", "raise_statement",
    "break_statement", "continue_statement", "import_statement", "import_from_statement",
    "future_import_statement", "return_statement", "assert_statement", "delete_statement",
    "global_statement", "nonlocal_statement", "type_alias_statement"};

// Node kinds of the expression that an accepted expression statement holds.
constexpr std::array<std::string_view, 6> kAcceptedExpressionKinds = {
    "call", "await", "yield", "assignment", "named_expression", "augmented_assignment"};

template <size_t N>
bool starts_with_any(std::string_view text, const std::array<std::string_view, N>& prefixes) {
  for (std::string_view prefix : prefixes) {
    if (text.starts_with(prefix)) return true;
  }
  return false;
}

template <size_t N>
bool equals_any(std::string_view text, const std::array<std::string_view, N>& words) {
  for (std::string_view word : words) {
    if (text == word) return true;
  }
  return false;
}

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

std::optional<char32_t> char_at(std::string_view text, size_t offset) {
  if (offset >= text.size()) return std::nullopt;
  return character_at(text, offset).value;
}

bool starts_with_identifier_start(std::string_view text, size_t offset = 0) {
  const std::optional<char32_t> c = char_at(text, offset);
  return c && is_identifier_start(*c);
}

bool is_identifier(std::string_view text) {
  return starts_with_identifier_start(text) && is_identifier_tail(text);
}

bool is_ascii_lower(char32_t c) { return c >= U'a' && c <= U'z'; }

// Finds comments in Python text line by line, carrying the string a line leaves open
// into the next; inside a string a backslash makes the next character ordinary. By the
// template rule, triple quotes are read as quotes one by one and, outside strings, a '#'
// after a space starts a comment, and so does a '#' that only spaces and tabs precede on
// a line that continues a statement. By Python's own rule every '#' outside strings does.
constexpr PythonLexerOptions kTemplateComments{false, CommentRule::AfterSpace};
constexpr PythonLexerOptions kPythonComments{true, CommentRule::Anywhere};

class CommentScanner {
 public:
  explicit CommentScanner(PythonLexerOptions options) : lexer_(options) {}

  // The offset of the comment in `line`, or npos.
  size_t comment_in_line(std::string_view line, bool continues_statement) {
    lexer_.end_line();
    size_t i = 0;
    if (continues_statement && lexer_.in_code()) {
      // Blanks change nothing the lexer keeps.
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      if (i < line.size() && line[i] == '#') return i;
    }
    while (i < line.size()) {
      const LexStep step = lexer_.step(line, i);
      if (step.lexeme == Lexeme::Comment) return i;
      i = step.next;
    }
    return std::string_view::npos;
  }

 private:
  PythonLexer lexer_;
};

// Whether one of the operator signs occurs. Each ends with "= ", so only the places of
// an '=' are looked at: a line of prose holds few, where it holds many blanks.
bool contains_operator_sign(std::string_view t) {
  for (size_t equals = t.find('='); equals != std::string_view::npos;
       equals = t.find('=', equals + 1)) {
    for (std::string_view sign : kOperatorSigns) {
      const size_t before = sign.size() - 2;
      if (equals >= before && t.substr(equals - before, sign.size()) == sign) return true;
    }
  }
  return false;
}

// Whether the line is one of the statement keywords alone, as in `continue  # skip`: the
// comment stays on the statement. Only a line that begins with such a word is cut.
bool is_keyword_statement(std::string_view t) {
  for (std::string_view word : kStatementKeywords) {
    if (t.starts_with(word)) return strip_trailing_comment(t) == word;
  }
  return false;
}

// The cheap textual tests that let a line reach the parser at all.
bool is_statement_candidate(std::string_view t, char32_t c) {
  if (t.starts_with("\"\"\"") || t.starts_with("'''")) return true;
  if (is_ascii_digit(c) || (c < 0x80 && contains(kRejectedFirstCharacters, static_cast<char>(c)))) {
    return false;
  }
  if (contains_operator_sign(t)) return true;
  if (const size_t colon = find_anchored(t, ": ", 0); colon != std::string_view::npos) {
    if (is_identifier(trim(t.substr(0, colon)))) return true;
  }
  if (starts_with_any(t, kStatementKeywordPrefixes) || is_keyword_statement(t)) return true;
  return is_ascii_lower(c) && contains(t, '(') && contains(t, ')');
}

bool has_kind(TSNode node, std::string_view kind) {
  return !ts_node_is_null(node) && ts_node_type(node) == kind;
}

template <size_t N>
bool has_kind_in(TSNode node, const std::array<std::string_view, N>& kinds) {
  return !ts_node_is_null(node) && equals_any(std::string_view(ts_node_type(node)), kinds);
}

// What the parse log tells of a parse: once every reading of the line has failed while
// none has been accepted, the tree will hold an error, so the answer is known.
struct ParseWatch {
  bool accepted = false;
  bool failed = false;
};

void watch_parse_log(void* payload, TSLogType type, const char* message) {
  if (type != TSLogTypeParse) return;
  ParseWatch& watch = *static_cast<ParseWatch*>(payload);
  const std::string_view text(message);
  if (text.starts_with("accept")) {
    watch.accepted = true;
  } else if (!watch.accepted && text.starts_with("resume version")) {
    // Recovery starts only when no reading can go on without it.
    watch.failed = true;
  }
}

bool stop_when_failed(TSParseState* state) {
  return static_cast<const ParseWatch*>(state->payload)->failed;
}

// Installs the parse watch on a parser for as long as it lives.
class WatchedParse {
 public:
  WatchedParse(TSParser* parser, ParseWatch& watch) : parser_(parser) {
    ts_parser_set_logger(parser_, TSLogger{&watch, watch_parse_log});
  }
  ~WatchedParse() { ts_parser_set_logger(parser_, TSLogger{nullptr, nullptr}); }
  WatchedParse(const WatchedParse&) = delete;
  WatchedParse& operator=(const WatchedParse&) = delete;

 private:
  TSParser* parser_;
};

// Error recovery on a line costs several microseconds a byte, more as the line grows,
// so a long line is parsed under the watch, which stops at the first failure. Logging
// makes that parse about three times slower when the line has no error. The parse state
// the parser reports itself cannot stand in for the log: it reports an error only once
// every reading is in recovery, which on such lines comes late or never. A line shorter
// than kWatchedLineLength bytes is parsed plainly, since recovery on it is bounded by its
// length. The path depends on the line's length alone.
constexpr size_t kWatchedLineLength = 160;

// The tree of the line, or none when the parse showed that it cannot be a statement.
Result<TreeHandle> parse_line(PythonParser& parser, std::string_view t) {
  if (t.size() < kWatchedLineLength) return parser.parse(t, TSParseOptions{});
  ParseWatch watch;
  const WatchedParse watched(parser.get(), watch);
  TSParseOptions options{};
  options.payload = &watch;
  options.progress_callback = stop_when_failed;
  return parser.parse(t, options);
}

std::string cut_comments(std::string_view trimmed, PythonLexerOptions rule) {
  CommentScanner scanner(rule);
  std::string code;
  code.reserve(trimmed.size());
  size_t start = 0;
  bool first_line = true;
  while (true) {
    const size_t feed = trimmed.find('\n', start);
    const std::string_view line = trimmed.substr(start, feed - start);
    if (!first_line) code += '\n';
    const size_t comment = scanner.comment_in_line(line, !first_line);
    code.append(comment == std::string_view::npos ? line : trim_end(line.substr(0, comment)));
    if (feed == std::string_view::npos) break;
    start = feed + 1;
    first_line = false;
  }
  code.resize(trim_end(code).size());
  return code;
}

}  // namespace

Result<bool> parses_as_statement(PythonParser& parser, std::string_view t,
                                 LineBindings* bindings) {
  // The parser addresses its input with 32-bit offsets.
  if (t.size() >= std::numeric_limits<uint32_t>::max()) return false;
  if (has_certain_syntax_error(t)) return false;
  // The commonest header line, `product: dict`, is settled without a parse; it annotates
  // the name it begins with.
  if (is_plain_annotated_name(t)) {
    if (bindings) {
      const size_t name = t.find_first_of(" :");
      bindings->names.push_back(BoundName{0, static_cast<uint32_t>(name), true});
      bindings->known = true;
    }
    return true;
  }
  Result<TreeHandle> parsed = parse_line(parser, t);
  if (!parsed) return parsed.take_error();
  const TreeHandle tree = parsed.take_value();
  if (!tree) return false;
  const TSNode root = ts_tree_root_node(tree.get());
  if (ts_node_has_error(root) || !has_kind(root, "module")) return false;
  const TSNode first = ts_node_child(root, 0);
  const bool is_expression = has_kind(first, "expression_statement");
  const TSNode expression = is_expression ? ts_node_child(first, 0) : TSNode{};
  const bool accepted = is_expression ? has_kind_in(expression, kAcceptedExpressionKinds)
                                      : has_kind_in(first, kAcceptedStatementKinds);
  if (accepted && bindings) {
    if (Status collected =
            collect_line_names(parser, root, first, expression, t, bindings->names);
        !collected) {
      return collected.take_error();
    }
    bindings->known = true;
  }
  return accepted;
}

bool may_be_decorator(std::string_view line) {
  const std::string_view t = trim(line);
  return t.starts_with('@') && !has_certain_syntax_error(t.substr(1));
}

Result<bool> is_decorator_of_python(PythonParser& parser, std::string_view line) {
  const std::string_view t = trim(line);
  if (t.size() >= std::numeric_limits<uint32_t>::max() - 16) return false;
  // The grammar reads a decorator only above a definition, so one stands in below it.
  std::string probe(t);
  probe.append("\ndef f(): pass");
  Result<TreeHandle> parsed = parse_line(parser, probe);
  if (!parsed) return parsed.take_error();
  const TreeHandle tree = parsed.take_value();
  if (!tree) return false;
  const TSNode root = ts_tree_root_node(tree.get());
  return !ts_node_has_error(root) && ts_node_child_count(root) == 1 &&
         has_kind(ts_node_child(root, 0), "decorated_definition");
}

Result<bool> parses_without_error(PythonParser& parser, std::string_view program) {
  if (program.size() >= std::numeric_limits<uint32_t>::max()) return false;
  Result<TreeHandle> parsed = parse_line(parser, program);
  if (!parsed) return parsed.take_error();
  const TreeHandle tree = parsed.take_value();
  return tree && !ts_node_has_error(ts_tree_root_node(tree.get()));
}

std::string_view strip_trailing_comment(std::string_view trimmed) {
  CommentScanner scanner(kTemplateComments);
  const size_t comment = scanner.comment_in_line(trimmed, false);
  if (comment == std::string_view::npos) return trimmed;
  return trim_end(trimmed.substr(0, comment));
}

std::string strip_comments_by_line(std::string_view trimmed) {
  return cut_comments(trimmed, kTemplateComments);
}

std::string strip_python_comments(std::string_view trimmed) {
  return cut_comments(trimmed, kPythonComments);
}

bool is_block_opener(std::string_view line) {
  const std::string_view t = trim(line);
  if (!kOpenerLeads.may_start(t)) return false;
  if (starts_with_any(t, kColonBlockOpeners)) return strip_trailing_comment(t).ends_with(':');
  if (equals_any(t, kTryLines)) return true;
  if (starts_with_any(t, kDefOpeners)) return contains(strip_trailing_comment(t), '(');
  if (t.starts_with(kClassOpener) && starts_with_identifier_start(t, kClassOpener.size())) {
    return strip_trailing_comment(t).ends_with(':');
  }
  return false;
}

bool begins_like_colon_opener(std::string_view line) {
  const std::string_view t = trim(line);
  return starts_with_any(t, kColonBlockOpeners) ||
         (t.starts_with(kClassOpener) && starts_with_identifier_start(t, kClassOpener.size()));
}

bool ends_block_header(std::string_view logical_line) {
  const std::string_view t = trim(logical_line);
  if (t.find('#') == std::string_view::npos) return t.ends_with(':');
  return strip_comments_by_line(t).ends_with(':');
}

bool is_block_continuation(std::string_view line) {
  const std::string_view t = trim(line);
  return kBranchLeads.may_start(t) && starts_with_any(t, kBranchKeywords);
}

bool is_end_line(std::string_view line) {
  const std::string_view t = trim(line);
  if (t == "end") return true;
  return t.starts_with("end") && trim_start(t.substr(3)).starts_with('#');
}

bool is_css_at_rule(std::string_view line) { return starts_with_any(trim(line), kCssAtRules); }

bool is_markup_assignment(std::string_view line) {
  const std::string_view t = trim(line);
  const size_t sign = find_anchored(t, " = ", 1);
  if (sign == std::string_view::npos) return false;
  const std::string_view value = trim_start(t.substr(sign + 3));
  if (!value.starts_with('<') || value.starts_with("<=") || value.starts_with("<<")) {
    return false;
  }
  std::string_view name = trim(t.substr(0, sign));
  if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
    name = trim(name.substr(0, colon));
  }
  return is_identifier(name);
}

bool is_declaration_line(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty()) return false;
  if (t.starts_with('*')) return true;
  if (!starts_with_identifier_start(t)) return false;
  const size_t colon = t.find(':');
  if (colon == std::string_view::npos) return false;
  const size_t equals = t.find('=');
  return equals == std::string_view::npos || colon < equals;
}

StatementGuess guess_python_statement(std::string_view line) {
  const std::string_view t = trim(line);
  const std::optional<char32_t> first = char_at(t, 0);
  if (!first || !is_statement_candidate(t, *first)) return StatementGuess::No;
  if (t.starts_with("class =") || t.starts_with("class=")) return StatementGuess::Yes;
  // A statement left open over the next lines (by a bracket or a triple-quoted string)
  // cannot be parsed alone. The scan, which reads the whole line, comes last.
  if (is_identifier_start(*first) &&
      (find_anchored(t, " = ", 1) != std::string_view::npos ||
       find_anchored(t, ": ", 0) != std::string_view::npos ||
       (contains(t, '(') && !contains(t, ')'))) &&
      leaves_statement_open(t)) {
    return StatementGuess::Yes;
  }
  return StatementGuess::Parse;
}

Result<bool> is_python_statement(PythonParser* parser, std::string_view line,
                                 LineBindings* bindings) {
  switch (guess_python_statement(line)) {
    case StatementGuess::No:
      return false;
    case StatementGuess::Yes:
      return true;
    case StatementGuess::Parse:
      break;
  }
  if (!parser) return false;
  return parses_as_statement(*parser, trim(line), bindings);
}

}  // namespace quarn

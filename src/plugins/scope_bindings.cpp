/*
 * Collects the names a component's code binds that could clash with names the component relies on,
 * and reports the first clash once its slots are known. read_node dispatches on node kind to the
 * code that can bind. That code is statement and import lines, loop targets, with items, except
 * clauses, case patterns, markup assignment targets, nested component names, and walrus
 * expressions in conditions, interpolations, decorators and attributes. Each read first screens
 * the code's words against the relied-on filter, parses only when one matches, and keeps each
 * relied-on bound name with its template span. check then tests the kept bindings and the declared
 * props against the slots and the runtime functions the body calls.
 */
#include "plugins/scope_bindings.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "parse/tokenize/cursor.h"
#include "plugins/plugin_errors.h"
#include "plugins/prop_name.h"
#include "text/expression_scan.h"
#include "text/fstring_field.h"
#include "text/python_identifier.h"
#include "text/trim.h"
#include "tree/runtime_calls.h"
#include "tree/runtime_functions.h"

namespace quarn {

namespace {

// The default slot's name as component code sees it; it is relied on by every component, whatever
// slots the component declares.
constexpr std::string_view kDefaultSlot = "content";
constexpr std::string_view kHelp = "Give the variable another name.";

// Every message is the name in backticks followed by `rest`, which closes the backtick. For
// example, name `x` gives "`x` holds what the caller passed...".
CompileError binding_error(std::string_view name, std::string_view rest, const Span& span) {
  std::string message = "`";
  message.append(name).append(rest);
  return syntax_error(std::move(message), span, kHelp);
}

CompileError slot_error(std::string_view name, const Span& span) {
  return binding_error(
      name, "` holds what the caller passed to this component; binding it here replaces it.",
      span);
}

CompileError runtime_error(std::string_view name, const Span& span) {
  return binding_error(
      name, "` is a function the generated module calls; binding it here breaks it.", span);
}

// Nodes built without a source place carry no_position_span. Comparing start offsets alone tells
// them apart, and such nodes are passed over because there is no template excerpt to show.
bool has_position(const Span& span) {
  return span.start.offset != no_position_span().start.offset;
}

// The names every component may rely on, whatever its slots.
constexpr NameFilter kAlwaysReliedOn = [] {
  // This is built at compile time by an immediately invoked lambda, so NameFilter's add must be
  // usable in a constant expression. The constructor merges the result into each instance's
  // filter.
  NameFilter names;
  names.add(kDefaultSlot);
  for (std::string_view function : RUNTIME_FUNCTIONS) names.add(function);
  return names;
}();

}  // namespace

// The filter starts from the slot names of the whole template, so a name used by any component's
// slot is screened in. check later decides whether it is one of this component's slots.
ScopeBindings::ScopeBindings(const TemplateNames& names)
    : names_(names), relied_on_(names.slot_names) {
  relied_on_.add_all(kAlwaysReliedOn);
}

// Whether a word of `code` is a name some component may rely on: only such code can bind
// one, so only such code is read.
bool ScopeBindings::mentions_one(std::string_view code) const {
  // Splits the code into runs of name bytes and tests each run against the filter. For `x =
  // content + y` the runs are `x`, `content` and `y`, and `content` matches. A run inside a string
  // literal or after a '.' counts too, so this only screens; the parse that follows decides what
  // is bound.
  size_t i = 0;
  while (i < code.size()) {
    if (!is_name_byte(code[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < code.size() && is_name_byte(code[i])) ++i;
    if (relied_on_.may_hold(code.substr(start, i - start))) return true;
  }
  return false;
}

void ScopeBindings::keep(std::string_view code, const Position& start, const BoundName& name) {
  // `name` is an offset and size into `code`. The start is reached with position_after over all
  // the code before the name, which may cross lines. The end is found on that same line, since a
  // name holds no line break.
  const std::string_view text = code.substr(name.offset, name.size);
  // The parse reports every bound name, and only those some component may rely on are kept.
  if (!relied_on_.may_hold(text)) return;
  const Position from = position_after(start, code.substr(0, name.offset));
  bindings_.push_back(
      Binding{std::string(text), Span{from, position_after_on_line(from, text)},
              name.annotation_only});
}

Status ScopeBindings::read(std::string_view code, const Position& from, std::string_view skip,
                           BindingSite site) {
  if (!mentions_one(code)) return Ok{};
  // The code stands after `skip`, on the line of `from`.
  const Position start = position_after_on_line(from, skip);
  // The parser is made on the first read that passes the screen and is reused for the rest of the
  // walk. A body that never mentions a relied-on name never makes one, and a failure to make it
  // fails the walk.
  if (!parser_) {
    Result<ParserHandle> made = make_python_parser();
    if (!made) return made.take_error();
    parser_ = made.take_value();
  }
  // The site tells the parse what kind of code this is, since a for target, a with item list or a
  // case pattern cannot be parsed as a statement of its own.
  Result<std::vector<BoundName>> names = read_bound_names(*parser_, code, site);
  if (!names) return names.take_error();
  for (const BoundName& name : names.value()) keep(code, start, name);
  return Ok{};
}

Status ScopeBindings::read_expression(std::string_view code, const Position& from,
                                      std::string_view skip, BindingSite site) {
  // An expression binds only through `:=`. Nothing is parsed unless the template-wide note says a
  // walrus appears somewhere and this code holds one.
  if (!names_.mentions_walrus || !holds_walrus(code)) return Ok{};
  return read(code, from, skip, site);
}

// A line the tokenizer parsed keeps the names its parse found; any other is read now.
Status ScopeBindings::read_statement(const CodeLine& line) {
  // A line without a source position has no offset to look up and no place to report, so it is
  // passed over.
  if (!has_position(line.span)) return Ok{};
  std::span<const BoundName> parsed;
  // The tokenizer's parses are keyed by the line's start offset. A hit reuses those names and
  // skips both the screen and the parser, while keep still filters what is kept.
  if (!names_.statements.find(line.span.start.offset, parsed)) {
    return read(line.text, line.span.start, {}, BindingSite::Statement);
  }
  for (const BoundName& name : parsed) keep(line.text, line.span.start, name);
  return Ok{};
}

// The parts of a quoted value, each read as the field it is: its expression runs to its
// suffix, and a doubled brace is a literal one.
Status ScopeBindings::read_value_parts(std::string_view value, const Position& start) {
  // Only '{' matters here. For `a{{b}}{(x := 1)}` the pair at 1 and 2 is stepped over as one, and
  // the field opening at 6 is read from 7 up to its closing '}'.
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '{') continue;
    if (i + 1 < value.size() && value[i + 1] == '{') {
      ++i;
      continue;
    }
    // A field that never closes runs to the end of the value, because the npos result is clamped
    // to the size.
    const size_t close = std::min(interpolation_end(value, i + 1), value.size());
    const std::string_view part = value.substr(i + 1, close - i - 1);
    // The expression stops where a conversion or format spec begins. When field_expression_end
    // finds no end, value_or(0) leaves the expression empty, so nothing in that field is read.
    const std::string_view expression = part.substr(0, field_expression_end(part).value_or(0));
    if (holds_walrus(expression)) {
      // The expression starts just after the field's '{', so the position is advanced over the
      // value up to and including that brace.
      const Position from = position_after(start, value.substr(0, i + 1));
      if (Status read = read_expression(expression, from, {}, BindingSite::Expression); !read) {
        return read;
      }
    }
    // Resuming at the closing brace lets the loop's ++i step past it, so a '{' inside the field is
    // never taken as the start of a new field.
    i = close;
  }
  return Ok{};
}

Status ScopeBindings::read_attributes(const std::vector<Attribute>& attributes) {
  for (const Attribute& attribute : attributes) {
    Status read = Ok{};
    switch (attribute.kind()) {
      // `skip` is what stands between the value's start and its expression: "{" for an expression
      // value and "{**" for a spread.
      case AttributeKind::Expression: {
        const auto& value = attribute.as<ExpressionAttribute>();
        read = read_expression(value.expression, value.value_span.start, "{",
                               BindingSite::Expression);
        break;
      }
      case AttributeKind::Spread: {
        const auto& value = attribute.as<SpreadAttribute>();
        read = read_expression(value.expression, value.value_span.start, "{**",
                               BindingSite::Expression);
        break;
      }
      case AttributeKind::Interpolated: {
        const auto& value = attribute.as<InterpolatedAttribute>();
        // A quoted value is split into fields only when it holds a walrus somewhere;
        // read_expression then also requires the template-wide walrus note.
        if (!holds_walrus(value.value_text)) break;
        read = read_value_parts(value.value_text, value.value_span.start);
        break;
      }
      default:
        break;
    }
    if (!read) return read;
  }
  return Ok{};
}

// Reads only the code this node itself holds; the nodes inside a block are nodes of their own.
Status ScopeBindings::read_node(const TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::PythonStatement:
      return read_statement(node.as<PythonStatementNode>().line);
    case NodeKind::Import:
      return read_statement(node.as<ImportNode>().line);
    case NodeKind::MarkupAssignment: {
      // The target is a name, annotated or not.
      const auto& assignment = node.as<MarkupAssignmentNode>();
      const std::string_view target = assignment.target;
      // For a target written `items: list`, the name is the trimmed text before the ':'. Its
      // offset is measured from where the trimmed view starts within `target`, so leading blanks
      // are accounted for.
      const std::string_view name = trim(target.substr(0, target.find(':')));
      // A markup assignment always binds a value, so annotation_only is false.
      const BoundName bound{static_cast<uint32_t>(name.data() - target.data()),
                            static_cast<uint32_t>(name.size()), false};
      keep(target, assignment.target_span.start, bound);
      return Ok{};
    }
    case NodeKind::For: {
      const auto& loop = node.as<ForNode>();
      // The loop target binds directly, while the iterable can bind only through a walrus.
      if (Status target = read(loop.target, loop.target_span.start, {}, BindingSite::ForTarget);
          !target) {
        return target;
      }
      return read_expression(loop.iterable, loop.iterable_span.start, {},
                             BindingSite::Expression);
    }
    case NodeKind::With: {
      const auto& block = node.as<WithNode>();
      // A with item's `as` target binds, so the items are always parsed rather than only when a
      // walrus appears.
      return read(block.items, block.header_span.start, {}, BindingSite::WithItems);
    }
    case NodeKind::Try:
      for (const ExceptHandler& handler : node.as<TryNode>().handlers) {
        // A bare `except:` has no type, and a type without a span has nowhere to report, so both
        // are passed over. A clause read here binds through its `as name`.
        if (!handler.exception_type || !handler.type_span) continue;
        if (Status type = read(*handler.exception_type, handler.type_span->start, {},
                               BindingSite::ExceptClause);
            !type) {
          return type;
        }
      }
      return Ok{};
    // The subject binds only through a walrus, but every case pattern is parsed, since a capture
    // pattern such as `case content:` binds.
    case NodeKind::Match: {
      const auto& match = node.as<MatchNode>();
      if (Status subject = read_expression(match.subject, match.header_span.start, {},
                                           BindingSite::MatchSubject);
          !subject) {
        return subject;
      }
      for (const MatchCase& arm : match.cases) {
        if (Status pattern =
                read(arm.pattern, arm.pattern_span.start, {}, BindingSite::CasePattern);
            !pattern) {
          return pattern;
        }
      }
      return Ok{};
    }
    // Neither an if nor an elif binds, except through a walrus in its condition.
    case NodeKind::If: {
      const auto& branch = node.as<IfNode>();
      if (Status condition = read_expression(branch.condition, branch.header_span.start, {},
                                             BindingSite::Condition);
          !condition) {
        return condition;
      }
      for (const ElifBranch& elif : branch.elifs) {
        if (Status condition = read_expression(elif.condition, elif.condition_span.start, {},
                                               BindingSite::Condition);
            !condition) {
          return condition;
        }
      }
      return Ok{};
    }
    case NodeKind::While: {
      const auto& loop = node.as<WhileNode>();
      return read_expression(loop.condition, loop.header_span.start, {},
                             BindingSite::Condition);
    }
    case NodeKind::PythonBlock: {
      const auto& block = node.as<PythonBlockNode>();
      // A nested `def` or `class` header binds its own name in this scope, so it is read like a
      // statement line.
      return read(block.text, block.header_span.start, {}, BindingSite::BlockHeader);
    }
    case NodeKind::ComponentDefinition: {
      const auto& definition = node.as<ComponentDefinition>();
      // A nested component's name is bound in this scope and comes with its own span, so no parse
      // is needed.
      if (relied_on_.may_hold(definition.name)) {
        bindings_.push_back(Binding{definition.name, definition.name_span, false});
      }
      return Ok{};
    }
    case NodeKind::Decorator: {
      const CodeLine& line = node.as<DecoratorNode>().line;
      const std::string_view code = trim(line.text);
      // A decorator can bind only through a walrus. The '@' is stripped from the code and passed
      // as `skip`, so the position lands just after it.
      if (!code.starts_with('@')) return Ok{};
      // The line starts with its '@', as a decorator's does.
      return read_expression(code.substr(1), line.span.start, "@", BindingSite::Expression);
    }
    case NodeKind::Interpolation: {
      const auto& interpolation = node.as<InterpolationNode>();
      return read_expression(interpolation.expression, interpolation.span.start, "{",
                             BindingSite::Expression);
    }
    case NodeKind::Element:
      return read_attributes(node.as<ElementNode>().held_parts().attribute_list);
    case NodeKind::ComponentCall: {
      const auto& call = node.as<ComponentCallNode>();
      // `<{` is the text that stands before the call's expression at the start of its opening.
      if (Status expression = read_expression(call.expression, call.open_span.start, "<{",
                                              BindingSite::Expression);
          !expression) {
        return expression;
      }
      return read_attributes(call.held_parts().attribute_list);
    }
    default:
      return Ok{};
  }
}

// For example, `content = 1` in a component with a default slot fails with the slot error, while
// `content: str` alone passes that test. A binding or prop named after a runtime function fails
// only when the body calls that function.
Status ScopeBindings::check(const DefinitionBody& body, const SlotRefs& slots) const {
  const auto is_runtime_function = [](std::string_view name) {
    return std::find(RUNTIME_FUNCTIONS.begin(), RUNTIME_FUNCTIONS.end(), name) !=
           RUNTIME_FUNCTIONS.end();
  };
  // A prop counts whether or not its name carries leading stars.
  const auto declares_one = [&](const TemplateNode& param) {
    return param.is<PropDeclaration>() &&
           is_runtime_function(bare_prop_name(param.as<PropDeclaration>().name));
  };
  // What the code calls is looked up only when something binds a name it may call.
  if (bindings_.empty() && std::none_of(body.params.begin(), body.params.end(), declares_one)) {
    return Ok{};
  }
  // The runtime functions called by the body's code; a binding or prop fails only when its name is
  // among them.
  const RuntimeFunctionSet calls = runtime_calls(body.body);
  const auto is_slot = [&slots](std::string_view name) {
    // Slot references hold the default slot under the empty name, so `content` is looked up as
    // that name.
    return slots.contains(name == kDefaultSlot ? std::string_view() : name);
  };
  for (const TemplateNode& param : body.params) {
    if (!param.is<PropDeclaration>()) continue;
    const PropDeclaration& prop = param.as<PropDeclaration>();
    const std::string_view name = bare_prop_name(prop.name);
    // A prop built without a position is skipped, and so is one whose name the body never calls.
    if (!has_position(prop.span) || !calls.contains(name)) continue;
    // The error points at the bare name: for a prop written `**name`, the start moves past the two
    // stars, so the span covers `name` alone.
    const Position start =
        position_after_on_line(prop.span.start, std::string_view(prop.name).substr(
                                                    0, prop.name.size() - name.size()));
    // Props are checked before bindings, and only the first clash found is reported.
    return runtime_error(name, Span{start, position_after_on_line(start, name)});
  }
  for (const Binding& binding : bindings_) {
    // An annotation without a value is let through for slots, but it still counts against a
    // runtime function the body calls.
    if (!binding.annotation_only && is_slot(binding.name)) {
      return slot_error(binding.name, binding.span);
    }
    if (calls.contains(binding.name)) return runtime_error(binding.name, binding.span);
  }
  return Ok{};
}

}  // namespace quarn

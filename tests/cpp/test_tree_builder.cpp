/*
 * Tests the template tree builder by parsing sources and comparing a compact one-line dump of the
 * node tree to expected strings, with or without spans. TreeDumper walks the NodeList recursively
 * and appends everything to one output string. The free dump() wraps parse_template and turns a
 * failed parse into an "error:" or "fault:" line, so rows that must fail can sit in the same
 * tables as rows that must succeed. Further tests check node fields the dump leaves out, the kinds
 * and spans of diagnostics, the dispatch's refusal of an unknown block keyword, and the nesting
 * depth limit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parse/tokenize/cursor.h"
#include "parse/build/node_dispatch.h"
#include "parse/build/tree_builder.h"
#include "parse/build/tree_builder_state.h"

namespace quarn {
namespace {

// A one-line rendering of a tree: kinds, key texts and flags, and with `spans` the
// spans that later passes read, as @line:column-line:column (0-based).
class TreeDumper {
 public:
  // When spans is false, span() writes nothing, so the same walk gives the shape-only form that
  // the Shapes and Blocks tables use.
  explicit TreeDumper(bool spans) : spans_(spans) {}

  // Appends to out_ and never clears it, so a second call on the same dumper would return both
  // results joined; the free dump() builds a fresh dumper for each parse.
  std::string dump(const NodeList& nodes) {
    list(nodes);
    return out_;
  }

 private:
  // Only line feed and tab are escaped, which is why expected trees show "\\n" and "\\t". Quotes
  // and every other character are copied as they are.
  void text(std::string_view value) {
    out_ += '"';
    for (char c : value) {
      if (c == '\n') {
        out_ += "\\n";
      } else if (c == '\t') {
        out_ += "\\t";
      } else {
        out_ += c;
      }
    }
    out_ += '"';
  }

  void span(const Span& value) {
    if (!spans_) return;
    out_ += '@' + std::to_string(value.start.line) + ':' + std::to_string(value.start.column) +
            '-' + std::to_string(value.stop.line) + ':' + std::to_string(value.stop.column);
  }

  // An absent span writes nothing, even with spans on. For this reason an unclosed element and a
  // bare except show no span after them.
  void optional_span(const std::optional<Span>& value) {
    if (value) span(*value);
  }

  // Children are wrapped in brackets and separated by single spaces, so an empty list gives "[]".
  // That is the expected dump of an empty source.
  void list(const NodeList& nodes) {
    out_ += '[';
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (i != 0) out_ += ' ';
      node(nodes[i]);
    }
    out_ += ']';
  }

  // Attribute values are never printed, only their shape. Static and boolean attributes show just
  // the name, so class="a" dumps as "class". Expression values show as ={} and interpolated ones
  // as ="{}". Shorthand, spread and slot-marker attributes keep their braces, and the `**` or
  // `...` prefix marks which kind they are.
  void attributes(const std::vector<Attribute>& list) {
    for (const Attribute& attribute : list) {
      out_ += ' ';
      switch (attribute.kind()) {
        case AttributeKind::Static:
          out_ += attribute.as<StaticAttribute>().name;
          break;
        case AttributeKind::Expression:
          out_ += attribute.as<ExpressionAttribute>().name + "={}";
          break;
        case AttributeKind::Interpolated:
          out_ += attribute.as<InterpolatedAttribute>().name + "=\"{}\"";
          break;
        case AttributeKind::Boolean:
          out_ += attribute.as<BooleanAttribute>().name;
          break;
        case AttributeKind::Shorthand:
          out_ += '{' + attribute.as<ShorthandAttribute>().expression + '}';
          break;
        case AttributeKind::Spread:
          out_ += "{**" + attribute.as<SpreadAttribute>().expression + '}';
          break;
        case AttributeKind::SlotMarker:
          out_ += "{..." + attribute.as<SlotMarkerAttribute>().name + '}';
          break;
      }
    }
  }

  // Shared form for the nodes that hold one line of code: a label, the quoted line text, then that
  // line's span.
  void code(std::string_view kind, const CodeLine& line) {
    out_ += kind;
    out_ += '(';
    text(line.text);
    out_ += ')';
    span(line.span);
  }

  // Dispatches on the node kind. Most cases print a label with the header text in parentheses,
  // then the header span, then the body list. Comment text goes straight into the output, not
  // through text(). A component definition prints only its label and none of its fields.
  void node(const TemplateNode& n) {
    switch (n.kind()) {
      case NodeKind::Text:
        text(n.as<TextNode>().text);
        span(n.as<TextNode>().span);
        return;
      case NodeKind::Interpolation:
        return interpolation(n.as<InterpolationNode>());
      case NodeKind::Comment: {
        const CommentLine& comment = n.as<CommentLine>();
        // The trailing form marks a comment that follows markup on the same line, as in "<p>x</p>
        // # note".
        out_ += comment.trailing ? "#trailing(" : "#(";
        out_ += comment.text + ')';
        return span(comment.span);
      }
      case NodeKind::Element:
        return element(n.as<ElementNode>());
      case NodeKind::ComponentCall:
        return component_call(n.as<ComponentCallNode>());
      case NodeKind::Group:
        out_ += "Group";
        return list(n.as<GroupNode>().child_nodes);
      case NodeKind::Slot:
        return slot(n.as<SlotNode>());
      case NodeKind::If:
        return if_node(n.as<IfNode>());
      case NodeKind::For:
        return for_node(n.as<ForNode>());
      case NodeKind::Match:
        return match_node(n.as<MatchNode>());
      case NodeKind::While: {
        const WhileNode& node = n.as<WhileNode>();
        out_ += "While(" + node.condition + ')';
        span(node.header_span);
        return list(node.body);
      }
      case NodeKind::With: {
        const WithNode& node = n.as<WithNode>();
        out_ += (node.is_async ? "AsyncWith(" : "With(") + node.items + ')';
        span(node.header_span);
        return list(node.body);
      }
      case NodeKind::Try:
        return try_node(n.as<TryNode>());
      case NodeKind::PythonStatement:
        return code("Py", n.as<PythonStatementNode>().line);
      case NodeKind::PythonBlock: {
        const PythonBlockNode& node = n.as<PythonBlockNode>();
        out_ += node.is_class ? "Class(" : "Def(";
        text(node.text);
        out_ += ')';
        span(node.span);
        return list(node.body);
      }
      case NodeKind::ComponentDefinition:
        out_ += "ComponentDefinition";
        return;
      case NodeKind::Import:
        return code("Import", n.as<ImportNode>().line);
      case NodeKind::PropDeclaration:
        return prop(n.as<PropDeclaration>());
      case NodeKind::Decorator:
        return code("Deco", n.as<DecoratorNode>().line);
      case NodeKind::MarkupAssignment: {
        const MarkupAssignmentNode& node = n.as<MarkupAssignmentNode>();
        out_ += "Assign(";
        text(node.target);
        out_ += ')';
        span(node.target_span);
        return list(node.value);
      }
    }
  }

  // Each format part that is present is added after the expression as a |key=value piece. For
  // example, {x!r} dumps as {x|conv=r}, {x=} dumps as {x|debug}, and {x:} dumps as {x|spec=}
  // because an empty spec is still present.
  void interpolation(const InterpolationNode& node) {
    out_ += '{';
    out_ += node.expression;
    const InterpolationFormat& format = node.held_format();
    if (format.format_spec) out_ += "|spec=" + *format.format_spec;
    // Starting from std::string makes + an append whether the conversion holds a character or a
    // string.
    if (format.conversion) out_ += std::string("|conv=") + *format.conversion;
    if (format.debug) out_ += "|debug";
    out_ += '}';
    span(node.span);
  }

  // A self-closing element prints "/>" and only its opening-tag span. Any other element prints two
  // spans: first the tag name's span, then the whole opening tag's span. For "<div>" at the start
  // of a source these are @0:0-0:4 and @0:0-0:5.
  void element(const ElementNode& node) {
    out_ += '<';
    out_ += node.tag;
    const ElementParts& parts = node.held_parts();
    attributes(parts.attribute_list);
    if (node.self_closing) {
      out_ += "/>";
      span(node.open_span);
      return;
    }
    out_ += '>';
    // The name's place: from the '<' to the end of the tag name, which follows it.
    const Position name_start = position_after_on_line(node.open_span.start, "<");
    span(Span{node.open_span.start, position_after_on_line(name_start, node.tag)});
    span(node.open_span);
    list(parts.child_nodes);
    // Whether a close span is present decides the marker, so an element with no closing tag shows
    // "(unclosed)" and no final span.
    out_ += parts.close_span ? "</>" : "(unclosed)";
    optional_span(parts.close_span);
  }

  // A component call prints ">" when it has a closing tag and "/>" when it does not. It then
  // writes the expression's span, which starts just after "<{", and then the whole opening tag's
  // span. For <{Card} title="x" /> these are @0:2-0:6 and @0:0-0:20.
  void component_call(const ComponentCallNode& node) {
    out_ += "<{" + std::string(node.expression) + '}';
    const ComponentCallParts& parts = node.held_parts();
    attributes(parts.attribute_list);
    out_ += parts.close_span ? ">" : "/>";
    // The expression's place, as the generator and the checks work it out from the tag's.
    const Position expression_start = position_after_on_line(node.open_span.start, "<{");
    span(Span{expression_start, position_after(expression_start, node.expression)});
    span(node.open_span);
    // A self-closed call with no children stops after its spans. Otherwise the children follow,
    // then "(fills)" if any slot fills were recorded, then the closing marker.
    if (!parts.close_span && parts.child_nodes.empty()) return;
    list(parts.child_nodes);
    if (!parts.slot_fills.empty()) out_ += "(fills)";
    out_ += "</>";
    optional_span(parts.close_span);
  }

  // Only a slot with no name at all is shown as "(default)". The two characters "()" are cut off
  // and replaced. A name that is present but empty keeps "Slot()", as the { children_ } row shows.
  void slot(const SlotNode& node) {
    out_ += "Slot(" + node.name.value_or("") + ')';
    if (!node.name) out_ = out_.substr(0, out_.size() - 2) + "(default)";
    if (node.consumed) out_ += "consumed";
    span(node.span);
    // A slot without a closing tag is a placeholder: it prints no child list, and the nodes after
    // it appear as its siblings.
    if (!node.close_span) return;
    list(node.child_nodes);
    out_ += "</>";
    span(*node.close_span);
  }

  // Condition texts keep their trailing colon, so "if a:" dumps as If(a:). Each elif has its own
  // condition span, while else prints no span. An else that is present but empty still prints
  // "else[]".
  void if_node(const IfNode& node) {
    out_ += "If(" + node.condition + ')';
    span(node.header_span);
    list(node.body);
    for (const ElifBranch& branch : node.elifs) {
      out_ += "elif(" + branch.condition + ')';
      span(branch.condition_span);
      list(branch.body);
    }
    if (node.else_body) {
      out_ += "else";
      list(*node.else_body);
    }
  }

  // The iterable text and its span include the colon. For "for x in items:", the target is at
  // 0:4-0:5 and the iterable at 0:9-0:15.
  void for_node(const ForNode& node) {
    out_ += (node.is_async ? "AsyncFor(" : "For(") + node.target + '|' + node.iterable + ')';
    span(node.target_span);
    span(node.iterable_span);
    list(node.body);
  }

  void match_node(const MatchNode& node) {
    out_ += "Match(" + node.subject + ')';
    span(node.header_span);
    for (const MatchCase& arm : node.cases) {
      out_ += "case(" + arm.pattern + ')';
      span(arm.pattern_span);
      list(arm.body);
    }
  }

  // Handlers print in list order before else and finally, whatever order the source used. A source
  // with an except after its else still dumps both excepts first. A handler with no type prints
  // "except()".
  void try_node(const TryNode& node) {
    out_ += "Try";
    list(node.body);
    for (const ExceptHandler& handler : node.handlers) {
      out_ += "except(" + handler.exception_type.value_or("") + ')';
      optional_span(handler.type_span);
      list(handler.body);
    }
    if (node.else_body) {
      out_ += "else";
      list(*node.else_body);
    }
    if (node.finally_body) {
      out_ += "finally";
      list(*node.finally_body);
    }
  }

  // An annotation or default that is present but empty still prints its ':' or '='. For this
  // reason "title:" dumps as Prop(title:). A catch-all prop such as **attrs adds " catch-all"
  // inside the parentheses.
  void prop(const PropDeclaration& node) {
    out_ += "Prop(" + node.name;
    if (node.annotation) out_ += ':' + *node.annotation;
    if (node.default_value) out_ += '=' + *node.default_value;
    out_ += node.kind == PropKind::CatchAll ? " catch-all)" : ")";
    span(node.span);
    // A markup default is the markup's nodes.
    if (node.markup_default) list(*node.markup_default);
  }

  // Set once at construction and read by each span() call.
  bool spans_;
  // Grows over one dump() call; the whole result is built here.
  std::string out_;
};

// A failure of any kind other than Diagnostic becomes "fault:" with its message. A diagnostic
// becomes "error:" with only its message text, so error rows in the tables check the message but
// not the kind or spans. A source with a --- separator gets " ---" after its tree.
std::string dump(std::string_view source, bool spans) {
  Result<ParsedTemplate> parsed = parse_template(source);
  if (!parsed) {
    const CompileError& error = parsed.error();
    if (error.kind != CompileError::Kind::Diagnostic) return "fault: " + *error.message;
    return "error: " + error.diagnostic->message;
  }
  std::string text = TreeDumper(spans).dump(parsed.value().nodes);
  if (parsed.value().has_separator) text += " ---";
  return text;
}

// One table case: a source text and the exact dump() result it must give.
struct TreeRow {
  const char* source;
  const char* tree;
};

// Shapes: kinds, texts, header and prop handling, kept line feeds and indentation.
const TreeRow kShapeRows[] = {
    {"", "[]"},
    {"<p>hi</p>", "[<p>[\"hi\"]</>]"},
    // A line ending after markup is text, also each line of a run of empty lines.
    {"<p>a</p>\n\n\n<p>b</p>\n", "[<p>[\"a\"]</> \"\\n\" \"\\n\" \"\\n\" <p>[\"b\"]</> \"\\n\"]"},
    // A spaces-only line outside a block keeps its spaces, not its line ending; in the
    // header both are dropped.
    {"  \n<p>a</p>\n   \n<p>b</p>\n", "[<p>[\"a\"]</> \"\\n\" \"   \" <p>[\"b\"]</> \"\\n\"]"},
    // No line feed after a literal brace; braces do not end the header.
    {"{{\ntitle: str\n<p>}}</p>\n", "[\"{\" Prop(title:str) <p>[\"}\"]</> \"\\n\"]"},
    {"<p>{x=} {a == b} {x!r} {value:>10} {dt:%Y-%m-%d %H:%M} {x: >10} {x:}</p>",
     "[<p>[{x|debug} \" \" {a == b} \" \" {x|conv=r} \" \" {value|spec=>10} \" \" "
     "{dt|spec=%Y-%m-%d %H:%M} \" \" {x|spec= >10} \" \" {x|spec=}]</>]"},
    {"<p>{a:b c} {d['a:b']} {f(x!r} {s!r=} {\xe4\xb8\xad}</p>",
     "[<p>[{a|spec=b c} \" \" {d['a:b']} \" \" {f(x!r} \" \" {s!r|debug} \" \" {\xe4\xb8\xad}]</>]"},
    {"{children}<p>{children_title}{ children_ }</p>",
     "[Slot(default) <p>[Slot(title) Slot()]</>]"},
    // The header: props up to the first markup, also inside if-blocks; imports,
    // comments and statements do not end it.
    {"import os\n# note\ntitle: str = 'x'\nif a:\n    count: int\n<p>x</p>\nname: str\n",
     "[Import(\"import os\") #(# note) Prop(title:str='x') If(a:)[Prop(count:int)] "
     "<p>[\"x\"]</> \"\\n\" Py(\"name: str\")]"},
    {"d: dict = {'a': 1}\ntitle:\n**attrs\n**rest: dict\n*args\n",
     "[Prop(d:dict={'a': 1}) Prop(title:) Prop(**attrs catch-all) Prop(**rest:dict catch-all) "
     "Py(\"*args\")]"},
    // A comment is no part of a declaration, on any of its lines.
    {"title: str = \"x\"  # shown in the header\nitems: list = [  # the items\n    1,\n]\n"
     "count: int  # how many\n**rest  # the others\nprint(x)  # note: here\n",
     "[Prop(title:str=\"x\") Prop(items:list=[\n    1,\n]) Prop(count:int) Prop(**rest catch-all) "
     "Py(\"print(x)  # note: here\")]"},
    {"---\ntitle: str\n", "[Py(\"title: str\")] ---"},
    // A line that only looks like a declaration is markup text, in the header too; so is
    // a bare annotation of prose outside the header.
    {"note: see below\n<p>x</p>\nNote: prices include VAT.\n*args: int\nprice: 12\n",
     "[\"note: see below\" \"\\n\" <p>[\"x\"]</> \"\\n\" \"Note: prices include VAT.\" \"\\n\" "
     "\"*args: int\" \"\\n\" \"price: 12\" \"\\n\"]"},
    {"def Card():\n    Note: {x} <b>{y}</b>\nnote: see below\n",
     "[Def(\"def Card():\")[\"Note: \" {x} \" \" <b>[{y}]</>] \"note: see below\" \"\\n\"]"},
    {"<div>\n  Label: <a\n    href=\"x\">y</a>\n</div>",
     "[<div>[\"\\n\" \"  \" \"Label: \" <a href>[\"y\"]</> \"\\n\"]</>]"},
    // A def body reads no props, and the header goes on after it.
    {"def f():\n    a: int\ntitle: str\n", "[Def(\"def f():\")[Py(\"a: int\")] Prop(title:str)]"},
    {"@cached\ndef f():\n    return 1\n",
     "[Deco(\"@cached\") Def(\"def f():\")[Py(\"return 1\")]]"},
    {"def Card(*, title: str) -> Component:\n    <p>{title}</p>\nclass Foo::\n    x = 1\n",
     "[Def(\"def Card(*, title: str) -> Component:\")[<p>[{title}]</>] Class(\"class Foo:\")"
     "[Py(\"x = 1\")]]"},
    {"<p>x</p>  # note\n", "[<p>[\"x\"]</> #trailing(# note)]"},
    // Blank edges of the children go only when the opening tag spans lines.
    {"<div class=\"a\">\n  x\n</div>", "[<div class>[\"\\n\" \"  \" \"x\" \"\\n\"]</>]"},
    {"<div\n  class=\"a\">\n  x\n</div>", "[<div class>[\"x\"]</>]"},
    {"<{Card}\n  a={1}>\n  x\n</{Card}>", "[<{Card} a={}>[\"x\"]</>]"},
    {"<{Card}>\n  x\n</{Card}>", "[<{Card}>[\"\\n\" \"  \" \"x\" \"\\n\"]</>]"},
    {"<{Card} title=\"x\" />", "[<{Card} title/>]"},
    {"<br /><input {**rest} {...icon} />", "[<br/> <input {**rest} {...icon}/>]"},
    // Nesting checks look at the innermost HTML element only.
    {"<div><p>x</p></div>", "[<div>[<p>[\"x\"]</>]</>]"},
    // A default slot tag that a closing tag closes holds the fallback, as a named one
    // does; without one it is a placeholder and what follows is read as its siblings.
    {"<{...}>\n<p>x</p>\n</{...}>\n", "[Slot(default)[\"\\n\" <p>[\"x\"]</> \"\\n\"]</> \"\\n\"]"},
    {"<{...}>\n<p>x</p>\n", "[Slot(default) \"\\n\" <p>[\"x\"]</> \"\\n\"]"},
    // A markup assignment holds its markup, its comment last; it leaves the header open
    // and its line ending is no text. Annotated in the header, it declares a prop.
    {"w = <b class={c}>x</b> <i>y</i>  # c\nname: str\n<p>{w}</p>\n",
     "[Assign(\"w\")[<b class={}>[\"x\"]</> \" \" <i>[\"y\"]</> #trailing(# c)] Prop(name:str) "
     "<p>[{w}]</> \"\\n\"]"},
    {"t: str = <b>x</b>\n---\nt: str = <b>x</b>\n",
     "[Prop(t:str)[<b>[\"x\"]</>] Assign(\"t: str\")[<b>[\"x\"]</>]] ---"},
    // Slot block children are never trimmed.
    {"<{...title}>\n  <p>x</p>\n</{...title}>",
     "[Slot(title)[\"\\n\" \"  \" <p>[\"x\"]</> \"\\n\"]</>]"},
};

// Block structure, branches, indentation texts.
const TreeRow kBlockRows[] = {
    {"if a:\n    <p>x</p>\nelse:\n    <p>y</p>\n", "[If(a:)[<p>[\"x\"]</>]else[<p>[\"y\"]</>]]"},
    // The else at column 0 belongs to the outer if.
    {"if a:\n    if b:\n        <p>x</p>\nelse:\n    <p>y</p>\n",
     "[If(a:)[If(b:)[<p>[\"x\"]</>]]else[<p>[\"y\"]</>]]"},
    // An empty body closed by end or by a branch; an else closed at once is present.
    {"if a:\nend\n", "[If(a:)[]]"},
    {"if a:\nelse:\n    <p>y</p>\n", "[If(a:)[]else[<p>[\"y\"]</>]]"},
    {"if a:\n    <p>x</p>\nelse:\nend\n", "[If(a:)[<p>[\"x\"]</>]else[]]"},
    {"if a:\n    <p>x</p>\nelif b:\n    <p>y</p>\nelse: # note\n    <p>z</p>\n",
     "[If(a:)[<p>[\"x\"]</>]elif(b:)[<p>[\"y\"]</>]else[<p>[\"z\"]</>]]"},
    // A deeper line is part of the body; blank lines inside stay, the ones at the end
    // go, and a spaces-only line gives nothing.
    {"if a:\n    <p>x</p>\n\n        <p>y</p>\n    \n    <p>z</p>\n\n\n<p>w</p>",
     "[If(a:)[<p>[\"x\"]</> \"\\n\" \"\\n\" \"    \" <p>[\"y\"]</> \"\\n\" <p>[\"z\"]</>] "
     "<p>[\"w\"]</>]"},
    // In a body indented with tabs each tab is four wide but one column.
    {"---\nif a:\n\t<p>x</p>\n\t\t<p>y</p>\n",
     "[If(a:)[\"   \" <p>[\"x\"]</> \"\\n\" \"       \" <p>[\"y\"]</>]] ---"},
    // In the header the indentation of the first body line is dropped.
    {"if a:\n  <p>x</p>\n", "[If(a:)[<p>[\"x\"]</>]]"},
    {"if a:\n    <p>x</p>\nend\n<p>y</p>\n", "[If(a:)[<p>[\"x\"]</>] <p>[\"y\"]</> \"\\n\"]"},
    // A --- line ends every open block.
    {"if a:\n    <p>x</p>\n    ---\n<p>y</p>", "[If(a:)[<p>[\"x\"]</>] <p>[\"y\"]</>] ---"},
    {"for x in items:\n    <p>{x}</p>\n", "[For(x|items:)[<p>[{x}]</>]]"},
    {"async for  a, b  in  pairs() :\n    <p>{a}</p>\n", "[AsyncFor(a, b|pairs() :)[<p>[{a}]</>]]"},
    {"while a:\n    <p>x</p>\nwith open(f) as g:\n    <p>y</p>\nasync with s:\n    <p>z</p>\n",
     "[While(a:)[<p>[\"x\"]</>] With(open(f) as g:)[<p>[\"y\"]</>] AsyncWith(s:)[<p>[\"z\"]</>]]"},
    {"try:\n    <p>a</p>\nexcept ValueError as e:\n    <p>b</p>\nelse:\n    <p>c</p>\n"
     "except:\n    <p>d</p>\nfinally:\n    <p>e</p>\n",
     "[Try[<p>[\"a\"]</>]except(ValueError as e:)[<p>[\"b\"]</>]except()[<p>[\"d\"]</>]"
     "else[<p>[\"c\"]</>]finally[<p>[\"e\"]</>]]"},
    {"try:\n    <p>a</p>\nexcept:\n    <p>x</p>\nelse:\n    <p>b</p>\nelse:\n    <p>c</p>\n",
     "[Try[<p>[\"a\"]</>]except()[<p>[\"x\"]</>]else[<p>[\"c\"]</>]]"},
    // Python refuses a `try` without a handler and a `match` without a case.
    {"try:\n    <p>a</p>\nelse:\n    <p>b</p>\n",
     "error: The `else` branch of a `try` block needs an `except` branch."},
    {"try:\n    <p>a</p>\n<p>b</p>\n", "error: This `try` block has no `except` or `finally` branch."},
    {"try:\n    <p>a</p>\nfinally:\n    <p>b</p>\n",
     "[Try[<p>[\"a\"]</>]finally[<p>[\"b\"]</>]]"},
    {"match x:\n    case :\n        <p>a</p>\n", "error: This `case` line has no pattern."},
    {"match x:\n    case 1:\n        <p>a</p>\n    case _:\n        <p>b</p>\n",
     "[Match(x:)case(1:)[<p>[\"a\"]</>]case(_:)[<p>[\"b\"]</>]]"},
    // The end closes the if around an unclosed match; an outer case after the arms of
    // an inner match belongs to the outer one.
    {"if a:\n    match x:\n        case 1:\n            <p>a</p>\nend\n",
     "[If(a:)[Match(x:)case(1:)[<p>[\"a\"]</>]]]"},
    {"match x:\n    case 1:\n        match y:\n            case 2:\n                <p>a</p>\n"
     "    case 3:\n        <p>b</p>\nend\n",
     "[Match(x:)case(1:)[Match(y:)case(2:)[<p>[\"a\"]</>]]case(3:)[<p>[\"b\"]</>]]"},
    {"match x:\n<p>y</p>", "error: This `match` block has no `case` branch."},
    // Blocks inside markup and markup inside blocks.
    {"<ul>\n  for x in xs:\n    <li>{x}</li>\n</ul>",
     "[<ul>[\"\\n\" \"  \" For(x|xs:)[<li>[{x}]</>]]</>]"},
};

// Each row is parsed with spans off. The source is streamed into the failure message so a mismatch
// shows which input caused it.
TEST(TreeBuilder, Shapes) {
  for (const TreeRow& row : kShapeRows) {
    EXPECT_EQ(dump(row.source, false), row.tree) << row.source;
  }
}

// Same check as Shapes for block rows. Rows whose expected text starts with "error:" pass only if
// parsing fails with that diagnostic message.
TEST(TreeBuilder, Blocks) {
  for (const TreeRow& row : kBlockRows) {
    EXPECT_EQ(dump(row.source, false), row.tree) << row.source;
  }
}

// Spans that later passes map and show, as line:column pairs.
const TreeRow kSpanRows[] = {
    {"for x in items:\n  <p>{x}</p>",
     "[For(x|items:)@0:4-0:5@0:9-0:15[<p>@1:2-1:4@1:2-1:5[{x}@1:5-1:8]</>@1:8-1:12]]"},
    // Columns count characters.
    {"for \xc3\xa9 in \xc3\xbc:\n  x = 1",
     "[For(\xc3\xa9|\xc3\xbc:)@0:4-0:5@0:9-0:11[Py(\"x = 1\")@1:2-1:7]]"},
    {"if a:\n  x = 1\nelif b:\n  x = 2\n",
     "[If(a:)@0:3-0:5[Py(\"x = 1\")@1:2-1:7]elif(b:)@2:5-2:7[Py(\"x = 2\")@3:2-3:7]]"},
    {"try:\n  x = 1\nexcept E:\n  x = 2\nexcept:\n  x = 3\n",
     "[Try[Py(\"x = 1\")@1:2-1:7]except(E:)@2:7-2:9[Py(\"x = 2\")@3:2-3:7]"
     "except()[Py(\"x = 3\")@5:2-5:7]]"},
    {"<div>\n<span a=\"1\">x</span></div>",
     "[<div>@0:0-0:4@0:0-0:5[\"\\n\"@0:5-1:0 <span a>@1:0-1:5@1:0-1:12[\"x\"@1:12-1:13]</>"
     "@1:13-1:20]</>@1:20-1:26]"},
    {"<{Card} title=\"x\" />", "[<{Card} title/>@0:2-0:6@0:0-0:20]"},
    {"<{...s}>a</{...s}>", "[Slot(s)@0:0-0:8[\"a\"@0:8-0:9]</>@0:9-0:18]"},
    {"title: str\n#c\n@d\n", "[Prop(title:str)@0:0-0:10 #(#c)@1:0-1:2 Deco(\"@d\")@2:0-2:2]"},
};

// Same comparison with spans on, so every node also prints the positions that later passes read.
TEST(TreeBuilder, Spans) {
  for (const TreeRow& row : kSpanRows) {
    EXPECT_EQ(dump(row.source, true), row.tree) << row.source;
  }
}

// Offsets count bytes even though columns count characters. In this source "for " takes bytes 0 to
// 4, and the target takes two bytes, 4 to 6. " in " then ends at 10, and "xs:" runs from 10 to 13,
// colon included. The matching span row gives a target of the same kind only one column, 0:4-0:5.
TEST(TreeBuilder, ForSpansCountBytesInOffsets) {
  Result<ParsedTemplate> parsed = parse_template("for \xc3\xa9 in xs:\n  x = 1");
  ASSERT_TRUE(parsed.ok());
  const ForNode& loop = parsed.value().nodes.at(0).as<ForNode>();
  EXPECT_EQ(loop.target_span.start.offset, 4u);
  EXPECT_EQ(loop.target_span.stop.offset, 6u);
  EXPECT_EQ(loop.iterable_span.start.offset, 10u);
  EXPECT_EQ(loop.iterable_span.stop.offset, 13u);
}

// Checks node fields the dump does not show. The dump assertion comes first and proves the node
// order: element, slot, line ending, call, line ending, if. That makes the indices 0, 1, 3 and 5
// point at the intended nodes.
TEST(TreeBuilder, NodeRecordsHoldWhatTheBuilderPutThere) {
  Result<ParsedTemplate> parsed = parse_template("<p>{x}</p>{...}\n<{C}>y</{C}>\nif a:\n  y = 1");
  ASSERT_TRUE(parsed.ok());
  const NodeList& nodes = parsed.value().nodes;
  ASSERT_EQ(dump("<p>{x}</p>{...}\n<{C}>y</{C}>\nif a:\n  y = 1", false),
            "[<p>[{x}]</> Slot(default) \"\\n\" <{C}>[\"y\"]</> \"\\n\" If(a:)[Py(\"y = 1\")]]");
  const ElementNode& element = nodes[0].as<ElementNode>();
  EXPECT_EQ(element.held_parts().child_nodes.at(0).as<InterpolationNode>().expression, "x");
  EXPECT_FALSE(element.self_closing);
  EXPECT_FALSE(nodes[1].as<SlotNode>().consumed);
  EXPECT_FALSE(nodes[1].as<SlotNode>().close_span.has_value());
  EXPECT_TRUE(nodes[3].as<ComponentCallNode>().held_parts().slot_fills.empty());
  EXPECT_FALSE(nodes[5].as<IfNode>().else_body.has_value());
  EXPECT_FALSE(parsed.value().has_separator);
}

// Same format as TreeDumper's span() but without the '@', and it always writes. Diagnostic rows
// compare against it.
std::string span_text(const Span& span) {
  return std::to_string(span.start.line) + ':' + std::to_string(span.start.column) + '-' +
         std::to_string(span.stop.line) + ':' + std::to_string(span.stop.column);
}

// One expected diagnostic. The spans are written in span_text form. An empty label_span means the
// diagnostic must have no label span, and a null help means it must have no help at all.
struct ErrorRow {
  const char* source;
  DiagnosticKind kind;
  const char* message;
  const char* span;
  const char* label_span;  // empty when absent
  const char* help;        // null when absent
};

// Kinds and spans of the front end's diagnostics; their rendered texts are checked
// from Python.
const ErrorRow kErrorRows[] = {
    {"<p><div>x</div></p>", DiagnosticKind::InvalidNesting, "<div> cannot appear inside <p>.",
     "0:3-0:8", "",
     "Browsers silently close <p> when they encounter <div>, so this renders\nas "
     "<p></p><div>...</div> \xe2\x80\x94 probably not what you want."},
    {"<P><{C}><DIV>x</DIV></{C}></P>", DiagnosticKind::InvalidNesting,
     "<DIV> cannot appear inside <P>.", "0:8-0:13", "",
     "Browsers silently close <P> when they encounter <DIV>, so this renders\nas "
     "<P></P><DIV>...</DIV> \xe2\x80\x94 probably not what you want."},
    {"<a><button>x</button></a>", DiagnosticKind::InvalidNesting,
     "<button> cannot appear inside <a>.", "0:3-0:11", "",
     "Nesting clickable elements is invalid HTML and causes unpredictable behavior across "
     "browsers."},
    {"<br>", DiagnosticKind::VoidElementContent, "<br> cannot have content or a closing tag.",
     "0:0-0:4", "",
     "<br> is a void element (like <img>, <input>, <hr>). Write it as <br /> instead."},
    {"<div a=\"1\" b a={2}></div>", DiagnosticKind::DuplicateAttribute,
     "\"a\" is set twice on this element.", "0:13-0:18", "0:5-0:10", nullptr},
    {"<div {x} x></div>", DiagnosticKind::DuplicateAttribute, "\"x\" is set twice on this element.",
     "0:9-0:10", "0:5-0:8", nullptr},
    {"<{C} a a />", DiagnosticKind::DuplicateAttribute, "\"a\" is set twice on this element.",
     "0:7-0:8", "0:5-0:6", nullptr},
    {"<div>\n  x\n", DiagnosticKind::UnclosedElement, "<div> is never closed.", "2:0-2:0",
     "0:0-0:5", "Close with </div> or <div />"},
    {"<div>x</DIV>", DiagnosticKind::Syntax, "`</DIV>` does not close the open `<div>`.",
     "0:6-0:12", "0:0-0:5", "Close `<div>` first, or remove this closing tag."},
    {"<p>x</p></p>", DiagnosticKind::Syntax, "`</p>` closes nothing: no `<p>` is open.",
     "0:8-0:12", "", "Remove this closing tag, or open the element before it."},
    {"<h{n}>x</h{n}>", DiagnosticKind::Syntax, "A tag name can't hold an interpolation.",
     "0:2-0:5", "",
     "Write the tag name whole and choose between elements with `if` or `match`; a shorthand "
     "attribute needs a blank before its brace."},
    {"<p>x</p>\nesle:\n  y\n", DiagnosticKind::Syntax, "'esle' is not a recognized block keyword.",
     "1:0-1:5", "",
     "Block lines use Python's keywords: if, elif, else, for, while, with, try, except, "
     "finally, match, case."},
    {"fro x in y:\n  y\n", DiagnosticKind::Syntax, "'fro' is not a recognized block keyword.",
     "0:0-0:11", "",
     "Block lines use Python's keywords: if, elif, else, for, while, with, try, except, "
     "finally, match, case."},
    {"<{Card}>\nx", DiagnosticKind::UnclosedComponent, "<{Card}> is never closed.", "1:1-1:1",
     "0:0-0:8", "Close with </{Card}> or <{Card} />"},
    {"<{...title}>x", DiagnosticKind::UnclosedSlot, "<{...title}> is never closed.", "0:13-0:13",
     "0:0-0:12", "Close with </{...title}>"},
    {"elif a:\n", DiagnosticKind::UnmatchedBlock, "This branch does not match an open block.",
     "0:0-0:7", "", nullptr},
    {"for x in xs:\n  <p>x</p>\nelse:\n  <p>y</p>", DiagnosticKind::UnmatchedBlock,
     "This branch does not match an open block.", "2:0-2:5", "", nullptr},
    {"if a:\n  x = 1\nelse:\n  x = 2\nelif b:\n  x = 3", DiagnosticKind::UnmatchedBlock,
     "This branch does not match an open block.", "4:0-4:7", "", nullptr},
    {"try:\n  x = 1\nfinally:\n  x = 2\nexcept:\n  x = 3", DiagnosticKind::UnmatchedBlock,
     "This branch does not match an open block.", "4:0-4:7", "", nullptr},
    {"if a:\n  x = 1\n  else:\n  x = 2", DiagnosticKind::UnmatchedBlock,
     "This branch does not match an open block.", "2:2-2:7", "", nullptr},
    {"<div>\nend\n</div>", DiagnosticKind::UnmatchedBlock,
     "This `end` does not match an open block.", "1:0-1:3", "", nullptr},
    {"if a:\n  x = 1\nend\nend", DiagnosticKind::UnmatchedBlock,
     "This `end` does not match an open block.", "3:0-3:3", "", nullptr},
    {"if a:\n    x = 1\n    end", DiagnosticKind::Syntax, "`end` must align with the block opener.",
     "2:4-2:7", "", "Indent `end` by 0 spaces."},
    {"  if a:\n      x = 1\n    end", DiagnosticKind::Syntax,
     "`end` must align with the block opener.", "2:4-2:7", "", "Indent `end` by 2 spaces."},
    // The first `end` closes the arm at the column of its `case` line.
    {"match x:\n  case 1:\n    x = 1\n  end\n end", DiagnosticKind::Syntax,
     "`end` must align with the block opener.", "4:1-4:4", "", "Indent `end` by 0 spaces."},
    {"if a:\nx = 1", DiagnosticKind::Syntax, "An indented block is required here.", "1:0-1:5", "",
     nullptr},
    {"if a:\n\n", DiagnosticKind::Syntax, "An indented block is required here.", "2:0-2:0", "",
     nullptr},
    {"if a:\n  ---", DiagnosticKind::Syntax, "An indented block is required here.", "1:2-1:5", "",
     nullptr},
    {"if a:\n    x = 1\n  y = 2", DiagnosticKind::Syntax,
     "This line does not match an active indentation level.", "2:2-2:7", "", nullptr},
    {"for x in(items):\n  x", DiagnosticKind::Syntax, "This doesn't look like a valid for loop.",
     "0:0-0:16", "", "Syntax: for x in items:"},
    {"async for x:\n  x", DiagnosticKind::Syntax, "This doesn't look like a valid async for loop.",
     "0:0-0:12", "", "Syntax: async for x in items:"},
    // A markup assignment's tag left open, by its line or by a style body, is the tag.
    {"  b = <p><b class=\"x\">\n  x</b></p>", DiagnosticKind::Syntax,
     "A markup assignment must close its tags on its own line.", "0:9-0:22", "",
     "Close the tag on the same line, or put the markup in a component and call it."},
    {"s = <style>a{}\n</style>", DiagnosticKind::Syntax,
     "A markup assignment must close its tags on its own line.", "0:4-0:11", "",
     "Close the tag on the same line, or put the markup in a component and call it."},
    {"*args: int", DiagnosticKind::Syntax, "Quarn components don't support *args.", "0:0-0:10", "",
     "Quarn components use keyword-only arguments, so *args (which captures positional "
     "arguments) doesn't make sense. If you want to accept extra keyword arguments, use "
     "**kwargs instead."},
};

// Every row must fail with a Diagnostic-kind error, never a fault. The label "first use" is
// expected only for duplicate attributes, where the label span points at the earlier attribute.
// Every other kind must have no label.
TEST(TreeBuilder, Diagnostics) {
  for (const ErrorRow& row : kErrorRows) {
    Result<ParsedTemplate> parsed = parse_template(row.source);
    ASSERT_FALSE(parsed.ok()) << row.source;
    ASSERT_EQ(parsed.error().kind, CompileError::Kind::Diagnostic) << row.source;
    const Diagnostic& diagnostic = *parsed.error().diagnostic;
    EXPECT_EQ(diagnostic.kind, row.kind) << row.source;
    EXPECT_EQ(diagnostic.message, row.message) << row.source;
    EXPECT_EQ(span_text(diagnostic.span), row.span) << row.source;
    EXPECT_EQ(diagnostic.label_span ? span_text(*diagnostic.label_span) : "", row.label_span)
        << row.source;
    EXPECT_EQ(diagnostic.help.has_value(), row.help != nullptr) << row.source;
    if (row.help) {
      EXPECT_EQ(diagnostic.help.value_or(""), row.help) << row.source;
    }
    if (row.kind == DiagnosticKind::DuplicateAttribute) {
      EXPECT_EQ(diagnostic.label.value_or(""), "first use");
    } else {
      EXPECT_FALSE(diagnostic.label.has_value()) << row.source;
    }
  }
}

// The tokenizer never makes a block line with another keyword, but the dispatch must
// still refuse one rather than guess: the stream's first line is given one.
TEST(TreeBuilder, UnknownBlockKeywordIsRefused) {
  // The stream is opened and edited directly, because the tokenizer itself never gives a block
  // line an unknown keyword. The first token is a block start, so its keyword can be replaced
  // before building.
  TokenStream stream = TokenStream::open("if a:\n  y = 1\n");
  BlockStartToken& opener = stream.at(0).as<BlockStartToken>();
  opener.keyword = "unless";
  // The span is copied before the stream is moved into the builder. This keeps the later check
  // from reading through a reference into the moved-from stream.
  const Span line = opener.span;
  TreeBuilder builder(std::move(stream));
  // build_nodes is called on the builder directly, so the error comes from the dispatch itself.
  // The expected span is the whole edited block line.
  Result<NodeList> nodes = build_nodes(builder);
  ASSERT_FALSE(nodes.ok());
  EXPECT_EQ(nodes.error().diagnostic->message, "'unless' is not a recognized block keyword.");
  EXPECT_EQ(nodes.error().diagnostic->kind, DiagnosticKind::Syntax);
  EXPECT_EQ(nodes.error().diagnostic->span, line);
}

// Joins count copies of piece; a count of zero gives an empty string.
std::string repeated(std::string_view piece, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text.append(piece);
  return text;
}

// Level i is indented by i spaces, and the innermost statement by depth spaces. For example, a
// depth of 2 gives "if a:\n if a:\n  x = 1\n".
std::string nested_blocks(size_t depth) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text.append(std::string(i, ' ')).append("if a:\n");
  return text.append(std::string(depth, ' ')).append("x = 1\n");
}

// Puts depth component openers each on its own line, then "x", then the same number of closers.
std::string nested_calls(size_t depth) {
  return repeated("<{C}>\n", depth) + "x\n" + repeated("</{C}>\n", depth);
}

// Exactly the limit of nesting is accepted; one more level fails at the opener that
// passes it.
TEST(TreeBuilder, NestingLimit) {
  const size_t limit = kMaxNestingDepth;
  EXPECT_TRUE(parse_template(repeated("<div>", limit) + repeated("</div>", limit)).ok());
  EXPECT_TRUE(parse_template(nested_blocks(limit)).ok());
  EXPECT_TRUE(parse_template(nested_calls(limit)).ok());

  const struct {
    std::string source;
    const char* span;
  } too_deep[] = {
      {repeated("<div>", limit + 1), "0:475-0:480"},
      {nested_blocks(limit + 1), "95:95-95:100"},
      {nested_calls(limit + 1), "95:0-95:5"},
      {repeated("<{...s}>\n", limit + 1), "95:0-95:8"},
      {"<div>\n" + nested_blocks(limit), "95:94-95:99"},
  };
  for (const auto& row : too_deep) {
    Result<ParsedTemplate> parsed = parse_template(row.source);
    ASSERT_FALSE(parsed.ok());
    const Diagnostic& diagnostic = *parsed.error().diagnostic;
    // The message and help are the same whichever kind of opener passes the limit. Each case must
    // fail as a Syntax diagnostic at its own opener's span.
    EXPECT_EQ(diagnostic.message,
              "Nesting is too deep: more than 95 levels of elements, components, slots and "
              "blocks.");
    EXPECT_EQ(diagnostic.help.value_or(""),
              "Split the template into components: move the inner part into a component of its "
              "own and call it here.");
    EXPECT_EQ(diagnostic.kind, DiagnosticKind::Syntax);
    EXPECT_EQ(span_text(diagnostic.span), row.span);
  }
}

}  // namespace
}  // namespace quarn

#include "plugins/slot_props.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "parse/cursor.h"
#include "parse/python_text.h"
#include "plugins/prop_name.h"
#include "tree/node.h"

namespace quarn {

namespace {

constexpr std::string_view kDefaultSlotProp = "content";

CompileError slot_prop_error(std::string message, Span span, std::string_view help) {
  return CompileError::from_diagnostic(
      with_help(make_diagnostic(std::move(message), span, DiagnosticKind::Syntax), help));
}

// Declared prop names, a catch-all's stars dropped, with the span of the last such prop.
std::map<std::string, Span, std::less<>> declared_props(const NodeList& params) {
  std::map<std::string, Span, std::less<>> props;
  for (const TemplateNode& param : params) {
    if (param.kind() != NodeKind::PropDeclaration) continue;
    const PropDeclaration& prop = param.as<PropDeclaration>();
    props.insert_or_assign(std::string(bare_prop_name(prop.name)), prop.span);
  }
  return props;
}

// Python's reserved words, which no parameter may be named.
constexpr std::array<std::string_view, 35> kPythonKeywords{
    "False", "None", "True", "and", "as", "assert", "async",
    "await", "break", "class", "continue", "def", "del", "elif",
    "else", "except", "finally", "for", "from", "global", "if",
    "import", "in", "is", "lambda", "nonlocal", "not", "or",
    "pass", "raise", "return", "try", "while", "with", "yield"};

// Each slot becomes a keyword parameter, so its name must be one Python accepts.
bool is_parameter_name(std::string_view name) {
  size_t length = 0;
  if (name.empty() || !is_identifier_start(decode_utf8(name, 0, length))) return false;
  if (!is_identifier_tail(name.substr(length))) return false;
  return std::find(kPythonKeywords.begin(), kPythonKeywords.end(), name) == kPythonKeywords.end();
}

TemplateNode slot_prop(std::string name) {
  return TemplateNode{PropDeclaration{std::move(name), "Iterable[str] | None", "None",
                                      no_position_span(), PropKind::KeywordOnly}};
}

}  // namespace

Status SlotPropsPlugin::run(DefinitionBody& body) {
  const auto props = declared_props(body.params);
  if (Status walked = walk_nodes(body.body, *this); !walked) return walked;

  if (auto prop = props.find(kDefaultSlotProp); prop != props.end()) {
    return slot_prop_error("`content` is reserved for the default slot.", prop->second,
                           "Rename this prop. Use `{...}` to render caller content.");
  }
  if (auto ref = slot_refs_.find(kDefaultSlotProp); ref != slot_refs_.end()) {
    return slot_prop_error("`content` names the default slot, not a named slot.", ref->second,
                           "Use `{...}` for the default slot, or rename this named slot.");
  }
  for (const auto& [name, span] : slot_refs_) {
    if (name.empty()) continue;
    const auto prop = props.find(name);
    if (prop == props.end()) continue;
    Diagnostic diagnostic = make_diagnostic("`" + name + "` is both a prop and a named slot.",
                                            span, DiagnosticKind::Syntax);
    diagnostic.label_span = prop->second;
    return CompileError::from_diagnostic(with_help(
        with_label(std::move(diagnostic), "prop declared here"), "Rename the prop or the slot."));
  }
  for (const auto& [name, span] : slot_refs_) {
    if (name.empty() || is_parameter_name(name)) continue;
    return slot_prop_error("`" + name + "` is not a valid slot name.", span,
                           "Name the slot with a Python identifier that is not a keyword.");
  }
  for (const auto& [name, span] : slot_refs_) {
    body.params.push_back(slot_prop(name.empty() ? std::string(kDefaultSlotProp) : name));
  }
  return Ok{};
}

SkipChildren SlotPropsPlugin::visit_node(TemplateNode& node) {
  if (node.kind() == NodeKind::Slot) {
    const SlotNode& slot = node.as<SlotNode>();
    if (!slot.consumed) slot_refs_.insert_or_assign(slot.name.value_or(""), slot.span);
  } else if (node.kind() == NodeKind::Interpolation) {
    const InterpolationNode& interpolation = node.as<InterpolationNode>();
    if (interpolation.expression == "...") slot_refs_.insert_or_assign("", interpolation.span);
  }
  return false;
}

}  // namespace quarn

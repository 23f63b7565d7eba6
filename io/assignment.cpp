#include "io/assignment.h"

#include <algorithm>
#include <optional>

#include "io/closest_name.h"
#include "io/quoted_text.h"
#include "sim/number_text.h"
#include "sim/refractive_index.h"
#include "sim/translatable.h"

std::optional<LinkedSlider> LinkedSliderOf(const std::string& name) {
  const Control* control = FindControl(name);
  return control ? control->linked : std::nullopt;
}

std::vector<std::string> ControlNames() {
  std::vector<std::string> names;
  for (const Control& c : Controls()) names.push_back(c.name);
  return names;
}

std::string ParseAssignment(const std::string& text, Assignment& a) {
  if (text.size() > kLongestAssignment) {
    return Translate(N_("NAME=VALUE longer than %s bytes: %s"),
                     {IntegerText(kLongestAssignment), Quoted(text)});
  }
  const size_t eq = text.find('=');
  if (eq == std::string::npos)
    return Translate(N_("expected NAME=VALUE, found %s"), {Quoted(text)});
  if (std::any_of(text.begin(), text.end(),
                  [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
    return Translate(N_("a control character in %s"), {Quoted(text)});
  }
  a = {text.substr(0, eq), text.substr(eq + 1), FindControl(text.substr(0, eq)), 0};
  if (!a.control) {
    return UnknownNameText(N_("unknown control %s"), N_("unknown control %s (did you mean %s?)"),
                           a.name, ControlNames());
  }
  if (a.control->kind == ControlKind::kText) {
    a.text = WithDecimalPoint(a.text);  // so that a recorded assignment keeps the point
    // Refused here, like any other value out of range, rather than left to the field's rule of
    // keeping the index in use: a file or command line that names a value means that value.
    if (ParseRefractiveIndex(a.text)) return "";
    return Translate(N_("refractive index %s refused, not a number from %s to %s"),
                     {Quoted(a.text), NumberText(kSmallestRefractiveIndex, 6),
                      NumberText(kLargestRefractiveIndex, 6)});
  }
  const std::optional<long long> value = ParseWholeNumber(a.text);
  if (!value || *value < a.control->minimum || *value > a.control->maximum) {
    return Translate(
        N_("%s takes a whole number from %s to %s, not %s"),
        {a.name, IntegerText(a.control->minimum), IntegerText(a.control->maximum), Quoted(a.text)});
  }
  a.value = static_cast<int>(*value);
  return "";
}

std::string ApplyAssignment(Simulation& sim, SimulationView& view, const Assignment& a) {
  const Control& c = *a.control;
  if (c.kind == ControlKind::kText) {
    if ((sim.*c.applyText)(a.text)) return "";
    return Translate(N_("refractive index %s refused, kept %s"),
                     {Quoted(a.text), NumberText(ControlNumber(c, sim), 6)});
  }
  if (c.linked) view.MoveSlider(*c.linked, a.value);
  sim.SetControl(c, a.value);
  return "";
}

std::string ApplyAssignment(Simulation& sim, SimulationView& view, const std::string& text) {
  Assignment assignment;
  if (std::string error = ParseAssignment(text, assignment); !error.empty()) return error;
  return ApplyAssignment(sim, view, assignment);
}

#include "io/assignment.h"

#include <algorithm>
#include <optional>

#include "io/closest_name.h"
#include "io/quoted_text.h"
#include "sim/number_text.h"
#include "sim/refractive_index.h"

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
    return "NAME=VALUE longer than " + IntegerText(kLongestAssignment) + " bytes: " + Quoted(text);
  }
  const size_t eq = text.find('=');
  if (eq == std::string::npos) return "expected NAME=VALUE, found " + Quoted(text);
  if (std::any_of(text.begin(), text.end(),
                  [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
    return "a control character in " + Quoted(text);
  }
  a = {text.substr(0, eq), text.substr(eq + 1), FindControl(text.substr(0, eq)), 0};
  if (!a.control) return "unknown control " + Quoted(a.name) + DidYouMean(a.name, ControlNames());
  if (a.control->kind == ControlKind::kText) {
    a.text = WithDecimalPoint(a.text);  // so that a recorded assignment keeps the point
    // Refused here, like any other value out of range, rather than left to the field's rule of
    // keeping the index in use: a file or command line that names a value means that value.
    if (ParseRefractiveIndex(a.text)) return "";
    return "refractive index " + Quoted(a.text) + " refused, not a number from " +
           NumberText(kSmallestRefractiveIndex, 6) + " to " +
           NumberText(kLargestRefractiveIndex, 6);
  }
  const std::optional<long long> value = ParseWholeNumber(a.text);
  if (!value || *value < a.control->minimum || *value > a.control->maximum) {
    return a.name + " takes a whole number from " + IntegerText(a.control->minimum) + " to " +
           IntegerText(a.control->maximum) + ", not " + Quoted(a.text);
  }
  a.value = static_cast<int>(*value);
  return "";
}

std::string ApplyAssignment(Simulation& sim, SimulationView& view, const Assignment& a) {
  const Control& c = *a.control;
  if (c.kind == ControlKind::kText) {
    if ((sim.*c.applyText)(a.text)) return "";
    return "refractive index " + Quoted(a.text) + " refused, kept " +
           NumberText(ControlNumber(c, sim), 6);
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

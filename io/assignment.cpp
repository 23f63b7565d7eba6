#include "io/assignment.h"

#include <algorithm>
#include <map>
#include <optional>

#include "io/closest_name.h"
#include "io/quoted_text.h"
#include "sim/number_text.h"

std::optional<LinkedSlider> LinkedSliderOf(const std::string& name) {
  static const std::map<std::string, LinkedSlider> linked = {
      {"imagingDepth", LinkedSlider::kImagingDepth},
      {"ccdElements", LinkedSlider::kCcdElements},
      {"ccdSpan", LinkedSlider::kCcdSpan},
      {"materialDepth", LinkedSlider::kMaterialDepth}};
  const auto it = linked.find(name);
  if (it == linked.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> ControlNames() {
  std::vector<std::string> names = {RefractiveIndexControl().name};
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
  a = {text.substr(0, eq), text.substr(eq + 1), nullptr, 0};
  if (a.name == RefractiveIndexControl().name) return "";
  a.control = FindControl(a.name);
  if (!a.control) return "unknown control " + Quoted(a.name) + DidYouMean(a.name, ControlNames());
  const std::optional<long long> value = ParseWholeNumber(a.text);
  if (!value || *value < a.control->minimum || *value > a.control->maximum) {
    return a.name + " takes a whole number from " + IntegerText(a.control->minimum) + " to " +
           IntegerText(a.control->maximum) + ", not " + Quoted(a.text);
  }
  a.value = static_cast<int>(*value);
  return "";
}

std::string ApplyAssignment(Simulation& sim, SimulationView& view, const Assignment& a) {
  if (!a.control) {
    if (sim.SetRefractiveIndex(a.text)) return "";
    return "refractive index " + Quoted(a.text) + " refused, kept " +
           NumberText(sim.m_refractiveIndex, 6);
  }
  if (const std::optional<LinkedSlider> slider = LinkedSliderOf(a.name)) {
    view.MoveSlider(*slider, a.value);
  }
  (sim.*(a.control->apply))(a.value);
  return "";
}

std::string ApplyAssignment(Simulation& sim, SimulationView& view, const std::string& text) {
  Assignment assignment;
  if (std::string error = ParseAssignment(text, assignment); !error.empty()) return error;
  return ApplyAssignment(sim, view, assignment);
}

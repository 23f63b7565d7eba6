#include "graph/held_curves.h"

#include <string>

#include "graph/scene_words.h"
#include "sim/controls.h"
#include "sim/number_text.h"
#include "sim/simulation.h"
#include "sim/translatable.h"

namespace {

// What a control shows for a state, as text: a position, or the index's number.
std::string ValueText(const Control& c, const Simulation& s) {
  return c.kind == ControlKind::kText ? NumberText(ControlNumber(c, s))
                                      : IntegerText(ControlPosition(c, s));
}

// Whether a link sets the control's value in this state, so that it follows the others.
bool LinkSets(const Control& c, const Simulation& s) {
  const std::string name = c.name;
  return (name == "imagingDepth" && s.m_linkImagingDepth) ||
         (name == "ccdElements" && s.m_linkCcdElements) || (name == "ccdSpan" && s.m_linkCcdSpan);
}

// "Bandwidth (nm) 50": the label without its colon, then the value as the control shows it.
std::u16string Difference(const Control& c, const std::string& value) {
  std::u16string label = SceneWords(c.label);
  while (!label.empty() &&
         (label.back() == u':' || label.back() == u'\uff1a' || label.back() == u' ')) {
    label.pop_back();
  }
  switch (c.kind) {
    case ControlKind::kRadioBox: {
      // Without its mnemonic, "&Time" or "时域(&T)".
      std::u16string choice = SceneWords(c.choices[value == "0" ? 0 : 1]);
      if (const size_t at = choice.find(u"(&"); at != std::u16string::npos) {
        choice.erase(at, choice.find(u')', at) + 1 - at);
      }
      std::erase(choice, u'&');
      return label + u" " + choice;
    }
    case ControlKind::kCheckBox:
    case ControlKind::kToggle:
      return label + u" " + SceneWords(value == "0" ? N_("off") : N_("on"));
    default:
      return label + u" " + FromUtf8(value);
  }
}

constexpr size_t kMostDifferences = 3;

}  // namespace

HeldCurves HoldCurves(const Simulation& state) {
  HeldCurves held;
  for (GraphId graph : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    for (const GraphCurve& c : GraphCurves(graph, state)) {
      const int perSample = c.mode == kComplexDb ? 2 : 1;
      held.graphs[graph].push_back(
          {c.name, c.mode, c.count, std::vector<double>(c.x, c.x + c.count),
           std::vector<double>(c.samples, c.samples + c.count * perSample)});
    }
  }
  for (const Control& c : Controls()) held.values.push_back(ValueText(c, state));
  return held;
}

std::vector<GraphCurve> HeldGraphCurves(GraphId graph, const HeldCurves& held,
                                        const Simulation& present, const Palette& palette) {
  // A graph's curves come in one order whatever the state: the present ones give the colours.
  const std::vector<GraphCurve> colours = GraphCurves(graph, present, palette);
  std::vector<GraphCurve> curves;
  for (size_t i = 0; i < held.graphs[graph].size(); ++i) {
    const HeldCurve& c = held.graphs[graph][i];
    // Shown as the present curve is, so that its check box hides both.
    curves.push_back({Dimmed(colours[i].colour, palette.ground), colours[i].shown, c.count,
                      c.x.data(), c.samples.data(), c.mode, c.name});
  }
  return curves;
}

Rgb Dimmed(const Rgb& colour, const Rgb& ground) {
  return {(colour.r + ground.r) / 2, (colour.g + ground.g) / 2, (colour.b + ground.b) / 2};
}

std::u16string HeldLegend(const HeldCurves& held, const Simulation& present) {
  std::u16string differences;
  size_t listed = 0;
  const std::vector<Control>& controls = Controls();
  for (size_t i = 0; i < controls.size() && i < held.values.size(); ++i) {
    const Control& c = controls[i];
    if (c.display || held.values[i] == ValueText(c, present) || LinkSets(c, present)) continue;
    if (listed == kMostDifferences) {
      differences += u", \u2026";
      break;
    }
    if (listed++ > 0) differences += u", ";
    differences += Difference(c, held.values[i]);
  }
  if (differences.empty()) return SceneWords(N_("held"));
  std::u16string line = SceneWords(N_("held: %s"));
  const size_t at = line.find(u"%s");
  if (at != std::u16string::npos) line.replace(at, 2, differences);
  return line;
}

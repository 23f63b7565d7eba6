#include "tools/help_text.h"

#include <cstdio>
#include <sstream>

#include "sim/controls.h"
#include "sim/headless_view.h"
#include "sim/refractive_index.h"
#include "sim/simulation.h"
#include "sim/work_limits.h"

namespace {

constexpr size_t kWidth = 79;
constexpr size_t kTextColumn = 24;

// Fills the words of text into lines of at most kWidth columns indented to kTextColumn; the
// first line begins with head, or head stands on a line of its own when it is too long.
std::string Item(const std::string& head, const std::string& text) {
  std::string out;
  std::string line = head;
  if (line.size() + 2 > kTextColumn) {
    out += line + "\n";
    line.clear();
  }
  line.resize(kTextColumn, ' ');
  bool empty = true;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (!empty && line.size() + 1 + word.size() > kWidth) {
      out += line + "\n";
      line = std::string(kTextColumn, ' ');
      empty = true;
    }
    if (!empty) line += ' ';
    line += word;
    empty = false;
  }
  return out + line + "\n";
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kCheckBox:
      return "check box";
    case ControlKind::kSlider:
      return "slider";
    case ControlKind::kRadioBox:
      return "radio box";
    case ControlKind::kToggle:
      return "toggle button";
  }
  return "";
}

// What the control's values are: the unit and range of a slider, the meaning of 0 and 1
// otherwise.
std::string Values(const Control& c) {
  switch (c.kind) {
    case ControlKind::kSlider:
      return "whole numbers " + std::to_string(c.minimum) + " to " + std::to_string(c.maximum) +
             (*c.unit ? " " + std::string(c.unit) : "");
    case ControlKind::kRadioBox:
      return "0 = " + Quoted(ChoiceText(c.choices[0])) +
             ", 1 = " + Quoted(ChoiceText(c.choices[1]));
    case ControlKind::kCheckBox:
      return "0 = unchecked, 1 = checked";
    case ControlKind::kToggle:
      return "0 = released, 1 = pressed";
  }
  return "";
}

std::string Where(const char* page, const char* group) {
  std::string where = "Page " + Quoted(page);
  if (*group) where += ", group " + Quoted(group);
  return where + ":\n";
}

std::string ControlsSection() {
  // The defaults as the window starts: the state's own values, then those its links set.
  HeadlessView view;
  Simulation initial(view);
  Simulation started(view);
  started.Recompute();

  const TextControl& index = RefractiveIndexControl();
  char range[96];
  std::snprintf(range, sizeof range, "a number from %g to %g; default %.1f.",
                kSmallestRefractiveIndex, kLargestRefractiveIndex, initial.m_refractiveIndex);
  std::string out;
  std::string where;
  for (const Control& c : Controls()) {
    const std::string place = Where(c.page, c.group);
    if (place != where) out += place;
    where = place;
    std::string text = Quoted(c.label) + " " + KindName(c.kind) + ": " + Values(c) + "; default " +
                       std::to_string(c.position(initial));
    if (c.position(started) != c.position(initial)) {
      text += ", which its link makes " + std::to_string(c.position(started)) + " at start-up";
    }
    text += ".";
    if (*c.effect) text += " " + std::string(c.effect) + ".";
    const std::string values = c.kind == ControlKind::kSlider
                                   ? std::to_string(c.minimum) + ".." + std::to_string(c.maximum)
                                   : "0|1";
    out += Item("  " + std::string(c.name) + "=" + values, text);
    if (std::string(index.follows) == c.name) {
      out += Item("  " + std::string(index.name) + "=TEXT",
                  Quoted(index.label) + " text field: " + range + " " + index.effect + ".");
    }
  }
  return out;
}

const char kIntroduction[] =
    "Usage: tomoveil-sim [OPTION]... [NAME=VALUE]...\n"
    "Runs the Tomoveil OCT simulation without its window. Starts from the window's\n"
    "defaults, applies each NAME=VALUE as if the user set that control (store the\n"
    "value, follow its links, recompute), in the order given, and writes what the\n"
    "window would show: the whole state as JSON, or a short summary.\n";

const char kLinks[] =
    "Links (the three toggle buttons, all pressed at start-up):\n"
    "  Changes chain through the links in this order: imaging depth, CCD span, CCD\n"
    "  elements. With all three pressed, bandwidth=200 moves the CCD frequency span\n"
    "  and then the CCD array elements; imagingDepth=400 moves the material depth and\n"
    "  then the CCD array elements. A link set to 1 takes effect at once.\n";

// The work limits, with their numbers from the model.
std::string LimitsSection() {
  return "Limits:\n"
         "  The element link's reverse rule can set a material depth far beyond its\n"
         "  slider, which later changes of index, wavelength and span multiply. So that\n"
         "  every change stays interactive, the material depth (and an unlinked imaging\n"
         "  depth) is held to " +
         std::to_string(kMostMaterialSamples) +
         " depth samples and the linked CCD array elements to\n"
         "  " +
         std::to_string(kMostCcdElements) +
         "; a value held is named on standard error, as the window's status\n"
         "  line does, and in the JSON's \"limitNote\".\n";
}

const char kExamples[] =
    "Examples:\n"
    "  A lecture figure: 1300 nm light with a broad band, on white for a handout:\n"
    "    tomoveil-sim wavelength=1300 bandwidth=200 --png fig.png --background white\n"
    "  The curves as CSV for a spreadsheet, one file per graph in the folder curves:\n"
    "    tomoveil-sim featureWidth=10 attenuation=80 --seed 1 --csv curves\n"
    "  A time-domain scan, saved and drawn again later from the saved file:\n"
    "    tomoveil-sim octType=0 --scan --seed 1 --json scan.json\n"
    "    tomoveil-sim --from scan.json --svg scan.svg\n";

const char kOutput[] =
    "Output:\n"
    "  The JSON holds every state value and curve under its state name. \"units\"\n"
    "  names the unit of each (lengths in m, frequencies in rad/s, the controls'\n"
    "  values in their own units); \"curves\" gives each curve's x array, its layout\n"
    "  (\"scatter\" is interleaved complex: re, im pairs) and how its graph plots it;\n"
    "  \"assignments\", \"seed\" and \"scan\" reproduce the run with --from.\n"
    "  \"measurementComplete\" is false while a time-domain scan has not run: the\n"
    "  measured curves then hold zeros, not a measurement.\n";

const char kExitStatus[] =
    "Exit status:\n"
    "  0 done; 1 an output file could not be written; 2 a mistake on the command\n"
    "  line or in a --from file, reported on standard error, and nothing written.\n";

}  // namespace

std::string HelpText(const std::vector<OptionText>& options) {
  std::string out = kIntroduction;
  out += "\nOptions:\n";
  for (const OptionText& o : options) {
    std::string head = "  ";
    if (o.shortName) head += std::string(o.shortName) + ", ";
    head += o.name;
    if (o.value) head += " " + std::string(o.value);
    out += Item(head, o.meaning);
  }
  out += "\nControls (NAME=VALUE), in the order of the window's panel:\n";
  out += ControlsSection();
  out += "\n" + std::string(kLinks) + "\n" + LimitsSection() + "\n" + kExamples + "\n" + kOutput +
         "\n" + kExitStatus;
  return out;
}

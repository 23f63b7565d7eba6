#include "io/controls_help.h"

#include <sstream>

#include "sim/controls.h"
#include "sim/number_text.h"
#include "sim/recording_view.h"
#include "sim/refractive_index.h"
#include "sim/simulation.h"

namespace {

constexpr size_t kWidth = 79;
constexpr size_t kTextColumn = 24;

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
    case ControlKind::kText:
      return "text field";
  }
  return "";
}

// What the control's values are: the unit and range of a slider, the meaning of 0 and 1
// otherwise.
std::string Values(const Control& c) {
  switch (c.kind) {
    case ControlKind::kSlider:
      // An empty unit adds nothing; the test reads its first character, so unit must not be null.
      return "whole numbers " + IntegerText(c.minimum) + " to " + IntegerText(c.maximum) +
             (*c.unit ? " " + std::string(c.unit) : "");
    case ControlKind::kRadioBox:
      return "0 = " + Quoted(ChoiceText(c.choices[0])) +
             ", 1 = " + Quoted(ChoiceText(c.choices[1]));
    case ControlKind::kCheckBox:
      return "0 = unchecked, 1 = checked";
    case ControlKind::kToggle:
      return "0 = released, 1 = pressed";
    case ControlKind::kText:
      return "a number from " + NumberText(kSmallestRefractiveIndex, 6) + " to " +
             NumberText(kLargestRefractiveIndex, 6);
  }
  return "";
}

// Without quotes, which would end the heading help2man makes of it.
std::string Where(const char* page, const char* group) {
  std::string where = "Page " + std::string(page);
  if (*group) where += ", group " + std::string(group);
  return where;
}

}  // namespace

std::vector<ControlHelp> ControlsHelp() {
  // The defaults as the window starts: the state's own values, then those its links set.
  RecordingView view;
  Simulation initial(view);
  Simulation started(view);
  started.Recompute();

  std::vector<ControlHelp> help;
  for (const Control& c : Controls()) {
    const bool text = c.kind == ControlKind::kText;
    std::string words = Quoted(c.label) + " " + KindName(c.kind) + ": " + Values(c) + "; default ";
    if (text) {
      words += FixedText(ControlNumber(c, initial), 1);
    } else {
      words += IntegerText(ControlPosition(c, initial));
      if (ControlPosition(c, started) != ControlPosition(c, initial)) {
        words +=
            ", which its link makes " + IntegerText(ControlPosition(c, started)) + " at start-up";
      }
    }
    words += ".";
    if (*c.effect) words += " " + std::string(c.effect) + ".";
    const std::string values = text ? "TEXT"
                               : c.kind == ControlKind::kSlider
                                   ? IntegerText(c.minimum) + ".." + IntegerText(c.maximum)
                                   : "0|1";
    help.push_back({Where(c.page, c.group), std::string(c.name) + "=" + values, words});
  }
  return help;
}

std::string ControlsHelpText() {
  std::string out;
  std::string where;
  for (const ControlHelp& control : ControlsHelp()) {
    // A heading is written only when the place changes, so the controls of one place must stand
    // together in the table or its heading appears again. Where never returns an empty text, so
    // the first control gets a heading too.
    if (control.place != where) out += control.place + ":\n";
    where = control.place;
    out += HelpItem("  " + control.usage, control.text);
  }
  return out;
}

std::string HelpItem(const std::string& head, const std::string& text) {
  std::string out;
  std::string line = head;
  // At least two spaces must part head and text: a head of 22 characters shares its line with the
  // text, one of 23 stands alone.
  if (line.size() + 2 > kTextColumn) {
    out += line + "\n";
    line.clear();
  }
  line.resize(kTextColumn, ' ');
  bool empty = true;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    // The 1 is the space before the word. A word that does not fit starts a new line and is never
    // broken, so one longer than 55 characters runs past kWidth.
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

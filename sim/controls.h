// The controls of the parameter panel as the model sees them: the state field each stands for,
// how the panel shows it, its range, and what applying a value does. The window and the page
// build their panels from this table, the companion tool prints it as its help, the state's JSON
// writes its fields and a recomputation takes its inputs from them, so none can drift apart and
// a new control is an entry here plus its model code.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sim/simulation.h"

enum class ControlKind { kCheckBox, kSlider, kRadioBox, kToggle, kText };

// The state field a control stands for: a switch, a whole number or a number.
using ControlField = std::variant<bool Simulation::*, int Simulation::*, double Simulation::*>;

struct Control {
  const char* name;  // the state field without "m_"
  ControlKind kind;
  const char* page;
  const char* group = "";  // the titled group it sits in, "" for none
  const char* label;       // as the panel shows it
  const char* unit = "";   // of a slider's position, "" for a plain number
  int minimum = 0;         // slider range, or 0..1 for check boxes, toggles and radio boxes
  int maximum = 1;
  const char* choices[2] = {};  // a radio box's two choices as the panel shows them
  const char* effect = "";      // what a change does besides storing its value: links, redraws
  const char* tip;  // the window's tooltip: what it changes in the instrument or material
  // Where two controls share a label, the words that tell this one apart to a screen reader.
  const char* which = "";
  // A toggle only as wide as its label, where the others are as wide as the sliders.
  bool fitLabel = false;
  ControlField field;
  // A display switch: a change only repaints, and the field is no input of a recomputation.
  bool display = false;
  // The slider the program also moves itself, when a link rewrites the field.
  std::optional<LinkedSlider> linked = std::nullopt;
  // What a value does where it is more than storing the field and recomputing (or repainting, for
  // a display switch): links, rounding. Without it, Simulation::SetControl does just that.
  void (Simulation::*apply)(int value) = nullptr;
  // The text field (kText): what the text as typed does, false when refused and nothing changed.
  bool (Simulation::*applyText)(const std::string& text) = nullptr;
};

// Every control in panel order: those with an integer value, and the refractive index text.
const std::vector<Control>& Controls();
// The control of that name, or nullptr.
const Control* FindControl(const std::string& name);
// A choice's text as read, without the keyboard mnemonic's '&'.
std::string ChoiceText(const char* choice);
// The field's value as its control shows it: a slider's position (rounded, halves up), a
// switch's 0 or 1, a selection.
int ControlPosition(const Control& control, const Simulation& s);
// The field's value as it is.
double ControlNumber(const Control& control, const Simulation& s);
// Sets the control's field of `to` to that of `from`.
void CopyControlField(const Control& control, const Simulation& from, Simulation& to);

// Stands in for the table while it lives, so that a test sees what a new control reaches.
class ScratchControls {
 public:
  explicit ScratchControls(std::vector<Control> table);
  ~ScratchControls();
  ScratchControls(const ScratchControls&) = delete;
  ScratchControls& operator=(const ScratchControls&) = delete;

 private:
  std::vector<Control> m_table;
  const std::vector<Control>* m_previous;
};

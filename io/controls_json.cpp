#include "io/controls_json.h"

#include <sstream>

#include "io/json_writer.h"
#include "sim/controls.h"
#include "sim/translatable.h"

namespace {
const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kCheckBox:
      return "checkbox";
    case ControlKind::kSlider:
      return "slider";
    case ControlKind::kRadioBox:
      return "radio";
    case ControlKind::kToggle:
      return "toggle";
    case ControlKind::kText:
      return "text";
  }
  return "";
}

std::string Words(const char* english) {
  return *english ? Translate(english) : std::string();
}
}  // namespace

std::string ControlsJson() {
  std::ostringstream out;
  {
    JsonWriter json(out);
    for (const Control& c : Controls()) {
      json.Begin(c.name);
      json.String("kind", KindName(c.kind));
      json.String("page", Words(c.page));
      json.String("group", Words(c.group));
      json.String("label", Words(c.label));
      json.String("unit", Words(c.unit));
      json.Integer("minimum", c.minimum);
      json.Integer("maximum", c.maximum);
      if (c.choices[0]) {
        json.Strings("choices", {ChoiceText(Words(c.choices[0]).c_str()),
                                 ChoiceText(Words(c.choices[1]).c_str())});
      }
      json.String("tip", Words(c.tip));
      json.End();
    }
  }
  return out.str();
}

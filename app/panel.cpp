// The parameter panel, built from the controls table: a notebook page for each of its pages and
// a titled group for each of its groups, in the table's order, each control with its label,
// range, tooltip and accessible name, bound to what the table says it does.
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/translation.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "app/accessibility.h"
#include "app/frame.h"
#include "sim/controls.h"
#include "sim/number_text.h"
#include "sim/refractive_index.h"
#include "sim/translatable.h"

namespace {
// The table's texts are UTF-8 ("fs²/mm"), which a plain char string would read in the C locale.
wxString Translated(const char* text) {
  return wxGetTranslation(wxString::FromUTF8(text));
}

// The identifiers of the controls the window has always had; a control added to the table takes
// the next free one after ID_MORE_CONTROLS.
const std::map<std::string, int> kControlIds = {
    {"showPulse", ID_SHOW_PULSE},
    {"showMaterial", ID_SHOW_MATERIAL},
    {"showMeasurement", ID_SHOW_MEASUREMENT},
    {"refractiveIndex", ID_REFRACTIVE_INDEX},
    {"featureWidth", ID_FEATURE_WIDTH},
    {"featureSpacing", ID_FEATURE_SPACING},
    {"featureStrength", ID_FEATURE_STRENGTH},
    {"attenuation", ID_ATTENUATION},
    {"materialDepth", ID_MATERIAL_DEPTH},
    {"wavelength", ID_WAVELENGTH},
    {"bandwidth", ID_BANDWIDTH},
    {"octType", ID_OCT_TYPE},
    {"noiseLevel", ID_NOISE},
    {"imagingDepth", ID_IMAGING_DEPTH},
    {"linkImagingDepth", ID_LINK_IMAGING_DEPTH},
    {"ccdElements", ID_CCD_ELEMENTS},
    {"ccdSpan", ID_CCD_SPAN},
    {"spreadOver", ID_SPREAD_OVER},
    {"dividePulse", ID_DIVIDE_PULSE},
    {"linkCcdElements", ID_LINK_CCD_ELEMENTS},
    {"linkCcdSpan", ID_LINK_CCD_SPAN},
};

// A page of the notebook: a vertical sizer in a panel that scrolls when its controls are taller
// or wider than the pane.
class ControlPage : public wxScrolledWindow {
 public:
  explicit ControlPage(wxNotebook* notebook)
      : wxScrolledWindow(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER, "panel") {}

  // Only the controls' own extent scrolls. The toolkit's default, the larger of that and the
  // client size, keeps a width measured before the vertical scroll bar took its share of it.
  wxSize DoGetVirtualSize() const override { return GetSizer()->CalcMin(); }
};

wxScrolledWindow* AddPage(wxNotebook* notebook, const wxString& caption) {
  wxScrolledWindow* page = new ControlPage(notebook);
  page->SetSizer(new wxBoxSizer(wxVERTICAL));
  page->SetScrollRate(10, 10);
  page->SetAutoLayout(true);
  notebook->AddPage(page, caption, false);
  return page;
}

// The widest a text of the panel runs before it takes another line: what a page leaves beside
// its margins and a vertical scroll bar, at the sliders' width W. Every English text fits well
// within it; a longer translation wraps rather than reaching past the page.
int TextRoom(int controlWidth) {
  return controlWidth * 3 / 2 - 20;
}

// The text with line breaks between words where a line would run wider than `width` pixels in
// the window's font; a single word wider than that stays whole.
wxString Wrapped(const wxWindow* window, const wxString& text, int width) {
  wxString wrapped, line;
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    const wxString longer = line.empty() ? word : line + ' ' + word;
    if (!line.empty() && window->GetTextExtent(longer).GetWidth() > width) {
      wrapped += line + '\n';
      line = word;
    } else {
      line = longer;
    }
  }
  return wrapped + line;
}

wxStaticText* AddLabel(wxWindow* page, wxSizer* sizer, const char* label, int width) {
  wxStaticText* text = new wxStaticText(page, wxID_ANY, Wrapped(page, Translated(label), width));
  sizer->Add(text, 0, wxALL, 5);
  return text;
}

// The nine scroll events of a slider, all of which a drag, a key or a click sends.
const wxEventTypeTag<wxScrollEvent> kScrollEvents[] = {
    wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
    wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
    wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
};
}  // namespace

wxString FormatRefractiveIndex(double index) {
  return wxString::FromUTF8(ShownNumber(FixedText(index, 1), Translate(kDecimalSign)));
}

std::vector<wxScrolledWindow*> MyFrame::AddControlPages(wxNotebook* notebook) {
  std::vector<wxScrolledWindow*> pages;
  std::map<std::string, wxScrolledWindow*> pageOf;
  std::map<std::pair<std::string, std::string>, wxStaticBoxSizer*> groupOf;
  int nextId = ID_MORE_CONTROLS;
  for (const Control& control : Controls()) {
    wxScrolledWindow*& page = pageOf[control.page];
    if (!page) pages.push_back(page = AddPage(notebook, Translated(control.page)));
    wxSizer* sizer = page->GetSizer();
    if (*control.group) {
      wxStaticBoxSizer*& group = groupOf[{control.page, control.group}];
      if (!group) {
        // The controls above a group keep a little more room from its frame.
        if (!sizer->IsEmpty()) {
          wxSizerItem* above = sizer->GetItem(sizer->GetItemCount() - 1);
          if (above->IsWindow()) above->SetBorder(8);
        }
        // The group's frame only decorates: the controls inside stay children of the page.
        group = new wxStaticBoxSizer(
            wxVERTICAL, page, Wrapped(page, Translated(control.group), TextRoom(m_controlWidth)));
        sizer->Add(group, 0, wxALL, 3);
      }
      sizer = group;
    }
    const auto known = kControlIds.find(control.name);
    const int id = known != kControlIds.end() ? known->second : nextId++;
    wxWindow* window = AddControl(page, sizer, id, control);
    m_controlWindows.emplace_back(&control, window);
    BindControl(control, window);
  }
  m_pulseCheckBox = Shown<wxCheckBox>("showPulse");
  m_materialCheckBox = Shown<wxCheckBox>("showMaterial");
  m_measurementCheckBox = Shown<wxCheckBox>("showMeasurement");
  m_octTypeRadioBox = Shown<wxRadioBox>("octType");
  m_spreadOverRadioBox = Shown<wxRadioBox>("spreadOver");
  m_materialDepthSlider = Shown<wxSlider>("materialDepth");
  m_imagingDepthSlider = Shown<wxSlider>("imagingDepth");
  m_ccdElementsSlider = Shown<wxSlider>("ccdElements");
  m_ccdSpanSlider = Shown<wxSlider>("ccdSpan");
  m_dividePulseCheckBox = Shown<wxCheckBox>("dividePulse");
  m_linkImagingDepthToggle = Shown<wxToggleButton>("linkImagingDepth");
  m_linkCcdElementsToggle = Shown<wxToggleButton>("linkCcdElements");
  m_linkCcdSpanToggle = Shown<wxToggleButton>("linkCcdSpan");
  m_ccdSpanSlider->Enable(!m_linkCcdSpan);
  return pages;
}

wxWindow* MyFrame::AddControl(wxWindow* page, wxSizer* sizer, int id, const Control& control) {
  const wxString label = Translated(control.label);
  const wxString tip = Translated(control.tip);
  const int position = ControlPosition(control, *this);
  // A group's frame takes its share of the room.
  const int room = TextRoom(m_controlWidth) - (*control.group ? 8 : 0);
  switch (control.kind) {
    case ControlKind::kCheckBox: {
      wxCheckBox* box = new wxCheckBox(page, id, label);
      // Wrapped where it would not fit, in what the box and its gap leave of the room.
      if (const int best = box->GetBestSize().GetWidth(); best > room) {
        box->SetLabel(Wrapped(page, label, room - (best - box->GetTextExtent(label).GetWidth())));
        box->InvalidateBestSize();
      }
      sizer->Add(box, 0, wxALL, 5);
      box->SetValue(position != 0);
      // GTK also gives the tooltip to assistive technology as the description.
      box->SetToolTip(tip);
      LabelCheckBoxForAccessibility(box);
      return box;
    }
    case ControlKind::kText: {
      wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
      wxStaticText* text = AddLabel(page, row, control.label, room);
      wxTextCtrl* field =
          new wxTextCtrl(page, id, FormatRefractiveIndex(ControlNumber(control, *this)),
                         wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
      // The label beside the field takes what the field leaves of the room.
      text->SetLabel(Wrapped(page, label, room - field->GetBestSize().GetWidth() - 10));
      row->Add(field, 0, wxALL, 5);
      sizer->Add(row, 0, wxALL, 0);
      field->SetToolTip(tip);
      LabelForAccessibility(text, field);
      return field;
    }
    case ControlKind::kSlider: {
      wxStaticText* text = AddLabel(page, sizer, control.label, room);
      wxSlider* slider =
          new wxSlider(page, id, position, control.minimum, control.maximum, wxDefaultPosition,
                       wxSize(m_controlWidth, -1), wxSL_HORIZONTAL | wxSL_LABELS);
      sizer->Add(slider, 0, wxALL, 5);
      slider->SetToolTip(tip);
      LabelForAccessibility(text, slider);
      return slider;
    }
    case ControlKind::kRadioBox: {
      const wxString choices[] = {Translated(control.choices[0]), Translated(control.choices[1])};
      wxRadioBox* box = new wxRadioBox(page, id, label, wxDefaultPosition, wxDefaultSize, 2,
                                       choices, 2, wxRA_SPECIFY_COLS);
      // Side by side while they fit beside each other in the sliders' width; a translation too
      // long for that ("Comprimento de onda", "Frequência") puts one under the other.
      if (box->GetBestSize().GetWidth() > m_controlWidth + box->GetCharWidth() * 4) {
        box->Destroy();
        box = new wxRadioBox(page, id, label, wxDefaultPosition, wxDefaultSize, 2, choices, 1,
                             wxRA_SPECIFY_COLS);
      }
      sizer->Add(box, 0, wxALL, 5);
      box->SetSelection(position);
      box->SetToolTip(tip);
      LabelRadioBoxForAccessibility(box, tip);
      return box;
    }
    case ControlKind::kToggle: {
      wxToggleButton* toggle = new wxToggleButton(page, id, label);
      // W wide, as the sliders above it, unless it fits its label. A translation longer than W
      // widens its button instead of being cut, and one longer than the room wraps; the English
      // labels fit, eating at most half of the toolkit's padding around the text.
      int best = toggle->GetBestSize().GetWidth();
      const int padding = best - toggle->GetTextExtent(label).GetWidth();
      if (best > room) {
        toggle->SetLabel(Wrapped(page, label, room - padding));
        toggle->InvalidateBestSize();
        best = toggle->GetBestSize().GetWidth();
      }
      const int width = control.fitLabel ? -1 : m_controlWidth;
      toggle->SetInitialSize(wxSize(best > width + padding / 2 ? best : width, -1));
      sizer->Add(toggle, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
      toggle->SetValue(position != 0);
      toggle->SetToolTip(tip);
      // Toggles that share their text are told apart by what they link.
      if (*control.which) {
        DescribeForAccessibility(toggle, label + " (" + Translated(control.which) + ")", tip);
      }
      return toggle;
    }
  }
  return nullptr;
}

void MyFrame::BindControl(const Control& control, wxWindow* window) {
  const int id = window->GetId();
  const auto set = [this, &control](int value) { SetControl(control, value); };
  const auto setFromCommand = [set](wxCommandEvent& event) { set(event.GetInt()); };
  switch (control.kind) {
    case ControlKind::kSlider:
      for (const auto& type : kScrollEvents) {
        Bind(
            type, [set](wxScrollEvent& event) { set(event.GetPosition()); }, id);
      }
      return;
    case ControlKind::kCheckBox:
      Bind(wxEVT_CHECKBOX, setFromCommand, id);
      return;
    case ControlKind::kRadioBox:
      Bind(wxEVT_RADIOBOX, setFromCommand, id);
      return;
    case ControlKind::kToggle:
      Bind(wxEVT_TOGGLEBUTTON, setFromCommand, id);
      return;
    case ControlKind::kText: {
      auto* field = static_cast<wxTextCtrl*>(window);
      // The text is taken when Enter is pressed, not at every key.
      Bind(
          wxEVT_TEXT_ENTER, [this, &control, field](wxCommandEvent&) { ApplyText(control, field); },
          id);
      // Leaving the field takes its text as Enter does, so that what it shows is what is used.
      // A closing window takes the focus from the field too, once the curves are gone.
      field->Bind(wxEVT_KILL_FOCUS, [this, &control, field](wxFocusEvent& event) {
        if (!IsBeingDeleted()) ApplyText(control, field);
        event.Skip();
      });
      return;
    }
  }
}

// A refused text is replaced by the value in use.
void MyFrame::ApplyText(const Control& control, wxTextCtrl* field) {
  const std::string text = field->GetValue().utf8_string();
  if ((this->*control.applyText)(text)) {
    // Saved settings keep the point, whichever decimal sign was typed.
    RecordAssignment(control.name, WithDecimalPoint(text));
    CommitStep();
    return;
  }
  field->ChangeValue(FormatRefractiveIndex(ControlNumber(control, *this)));
}

// The controls of the three pages "Material", "Pulse" and "OCT".
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/translation.h>

#include <cmath>
#include <utility>
#include <vector>

#include "app/accessibility.h"
#include "app/frame.h"
#include "sim/controls.h"
#include "sim/translatable.h"

namespace {
// One row of the material page's slider loop. The value is a double so that whole and fractional
// state fields fit the same row; AddSlider rounds it.
struct SliderItem {
  int id;
  const char* field;  // the state field it stands for, whose range the core keeps
  double value;
};

// The control of the table of controls whose texts the panel shows: its label and its tooltip.
const Control& TableEntry(const char* field) {
  // The result is dereferenced unchecked, so the field must name an entry of the table. Callers
  // keep the entry's address beside its window, so the entry must also outlive the panel.
  return *FindControl(field);
}

using ShownControls = std::vector<std::pair<const Control*, wxWindow*>>;

// A free function cannot reach the frame's private list, so the caller passes it in as `shown`,
// and the new box is appended there with its table entry.
wxCheckBox* AddCheckBox(ShownControls& shown, wxWindow* page, wxSizer* sizer, int id,
                        const char* field, bool checked) {
  const Control& control = TableEntry(field);
  wxCheckBox* box = new wxCheckBox(page, id, wxGetTranslation(control.label));
  sizer->Add(box, 0, wxALL, 5);
  // SetValue raises no checkbox event, so building the page runs no handler.
  box->SetValue(checked);
  // GTK also gives the tooltip to assistive technology as the description.
  box->SetToolTip(wxGetTranslation(control.tip));
  LabelCheckBoxForAccessibility(box);
  shown.emplace_back(&control, box);
  return box;
}

// Builds a box of exactly two choices, so the table entry must supply both. The selection is the
// state's own number, 0 or 1, used directly as the index.
wxRadioBox* AddRadioBox(ShownControls& shown, wxWindow* page, wxSizer* sizer, int id,
                        const char* field, int selection) {
  const Control& control = TableEntry(field);
  const wxString choices[] = {wxGetTranslation(control.choices[0]),
                              wxGetTranslation(control.choices[1])};
  const wxString& tip = wxGetTranslation(control.tip);
  // Two columns for two choices put the buttons side by side in a single row.
  wxRadioBox* box = new wxRadioBox(page, id, wxGetTranslation(control.label), wxDefaultPosition,
                                   wxDefaultSize, 2, choices, 2, wxRA_SPECIFY_COLS);
  sizer->Add(box, 0, wxALL, 5);
  box->SetSelection(selection);
  box->SetToolTip(tip);
  LabelRadioBoxForAccessibility(box, tip);
  shown.emplace_back(&control, box);
  return box;
}

wxStaticText* AddLabel(wxWindow* page, wxSizer* sizer, const char* label) {
  wxStaticText* text = new wxStaticText(page, wxID_ANY, wxGetTranslation(label));
  sizer->Add(text, 0, wxALL, 5);
  return text;
}
}  // namespace

// Keeps one decimal, so an index of 1.38 reads "1.4": the text can differ from the exact value in
// the state.
wxString FormatRefractiveIndex(double index) {
  return wxString::Format("%3.1lf", index);
}

wxSlider* MyFrame::AddSlider(wxWindow* page, wxSizer* sizer, int id, const char* field,
                             double value, int border) {
  const Control& control = TableEntry(field);
  wxStaticText* label = AddLabel(page, sizer, control.label);
  // The slider holds whole numbers, so the value is rounded to the nearest, halves upwards: 12.6
  // becomes 13, where the cast alone would give 12. The height of -1 leaves that dimension to the
  // toolkit.
  wxSlider* slider = new wxSlider(page, id, static_cast<int>(std::floor(value + 0.5)),
                                  control.minimum, control.maximum, wxDefaultPosition,
                                  wxSize(m_controlWidth, -1), wxSL_HORIZONTAL | wxSL_LABELS);
  sizer->Add(slider, 0, wxALL, border);
  slider->SetToolTip(wxGetTranslation(control.tip));
  LabelForAccessibility(label, slider);
  m_controlWindows.emplace_back(&control, slider);
  return slider;
}

wxToggleButton* MyFrame::AddToggle(wxWindow* page, wxSizer* sizer, int id, const char* field,
                                   int width, bool pressed) {
  const Control& control = TableEntry(field);
  const wxString label = wxGetTranslation(control.label);
  wxToggleButton* toggle = new wxToggleButton(page, id, label);
  // A translation longer than the width asked for widens its button instead of being cut; the
  // English labels fit, eating at most half of the toolkit's padding around the text.
  const int best = toggle->GetBestSize().GetWidth();
  // With a best width of 120 and a text of 90 the padding is 30, so up to 15 may be lost: a
  // requested 110 is kept, as 120 is not above 125, but a requested 100 gives way to 120.
  const int padding = best - toggle->GetTextExtent(label).GetWidth();
  toggle->SetInitialSize(wxSize(best > width + padding / 2 ? best : width, -1));
  sizer->Add(toggle, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  toggle->SetValue(pressed);
  toggle->SetToolTip(wxGetTranslation(control.tip));
  m_controlWindows.emplace_back(&control, toggle);
  return toggle;
}

// Controls are created in reading order. The toolkit moves the keyboard focus in order of
// creation, so reordering these calls changes the Tab order as well as the layout. m_controlWidth
// must be set before, since AddSlider reads it.
void MyFrame::AddMaterialControls(wxWindow* page, wxSizer* sizer) {
  m_materialCheckBox =
      AddCheckBox(m_controlWindows, page, sizer, ID_SHOW_MATERIAL, "showMaterial", m_showMaterial);
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  const Control& control = TableEntry("refractiveIndex");
  wxStaticText* label = AddLabel(page, row, control.label);
  // wxTE_PROCESS_ENTER makes the Enter key arrive as a text-enter event of this field instead of
  // going to the toolkit's default handling.
  wxTextCtrl* index = m_refractiveIndexField =
      new wxTextCtrl(page, ID_REFRACTIVE_INDEX, FormatRefractiveIndex(m_refractiveIndex),
                     wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  row->Add(index, 0, wxALL, 5);
  // No border here, because the label and the field inside the row already bring 5 pixels each.
  sizer->Add(row, 0, wxALL, 0);
  index->SetToolTip(wxGetTranslation(control.tip));
  LabelForAccessibility(label, index);
  // Focus events do not travel up to parent windows as command events do, so the frame's event
  // table would miss this one. It is bound on the field itself, with the frame as the receiver.
  index->Bind(wxEVT_KILL_FOCUS, &MyFrame::OnRefractiveIndexLeft, this);

  // No member keeps these four sliders; they stay reachable through m_controlWindows. The cast is
  // there because braces refuse an implicit conversion from an integer to double.
  const SliderItem sliders[] = {
      {ID_FEATURE_WIDTH, "featureWidth", m_featureWidth},
      {ID_FEATURE_SPACING, "featureSpacing", static_cast<double>(m_featureSpacing)},
      {ID_FEATURE_STRENGTH, "featureStrength", m_featureStrength},
      {ID_ATTENUATION, "attenuation", m_attenuation},
  };
  for (const SliderItem& item : sliders) {
    AddSlider(page, sizer, item.id, item.field, item.value);
  }
  // Made outside the loop because its pointer is kept in a member.
  m_materialDepthSlider =
      AddSlider(page, sizer, ID_MATERIAL_DEPTH, "materialDepth", m_materialDepth);
}

void MyFrame::AddPulseControls(wxWindow* page, wxSizer* sizer) {
  m_pulseCheckBox =
      AddCheckBox(m_controlWindows, page, sizer, ID_SHOW_PULSE, "showPulse", m_showPulse);
  AddSlider(page, sizer, ID_WAVELENGTH, "wavelength", m_wavelength);
  AddSlider(page, sizer, ID_BANDWIDTH, "bandwidth", m_bandwidth);
}

void MyFrame::AddOctControls(wxWindow* page, wxSizer* sizer) {
  m_measurementCheckBox = AddCheckBox(m_controlWindows, page, sizer, ID_SHOW_MEASUREMENT,
                                      "showMeasurement", m_showMeasurement);
  m_octTypeRadioBox = AddRadioBox(m_controlWindows, page, sizer, ID_OCT_TYPE, "octType", m_octType);
  // A border of 8 instead of the default 5 sets this slider a little apart from its neighbours.
  AddSlider(page, sizer, ID_NOISE, "noiseLevel", m_noiseLevel, 8);

  // The groups' frames only decorate: the controls inside stay children of the page.
  wxStaticBoxSizer* timeDomain =
      new wxStaticBoxSizer(wxVERTICAL, page, wxGetTranslation(FindControl("imagingDepth")->group));
  m_imagingDepthSlider =
      AddSlider(page, timeDomain, ID_IMAGING_DEPTH, "imagingDepth", m_imagingDepth);
  m_linkImagingDepthToggle = AddToggle(page, timeDomain, ID_LINK_IMAGING_DEPTH, "linkImagingDepth",
                                       m_controlWidth, m_linkImagingDepth);
  sizer->Add(timeDomain, 0, wxALL, 3);

  // The group's title comes from the entry of its first control, as in the time-domain group
  // above, so the table holds the titles too.
  wxStaticBoxSizer* spectral =
      new wxStaticBoxSizer(wxVERTICAL, page, wxGetTranslation(FindControl("ccdElements")->group));
  m_ccdElementsSlider = AddSlider(page, spectral, ID_CCD_ELEMENTS, "ccdElements", m_ccdElements);
  m_linkCcdElementsToggle = AddToggle(page, spectral, ID_LINK_CCD_ELEMENTS, "linkCcdElements",
                                      m_controlWidth, m_linkCcdElements);
  m_ccdSpanSlider = AddSlider(page, spectral, ID_CCD_SPAN, "ccdSpan", m_ccdSpan);
  // A width of -1 asks for no particular size: in AddToggle the best width then exceeds the limit,
  // and the button takes its natural width.
  m_linkCcdSpanToggle =
      AddToggle(page, spectral, ID_LINK_CCD_SPAN, "linkCcdSpan", -1, m_linkCcdSpan);
  // The slider must start in step with the link flag: greyed out while the span is linked, usable
  // otherwise. Later changes come through EnableSpanSlider.
  m_ccdSpanSlider->Enable(!m_linkCcdSpan);
  m_spreadOverRadioBox =
      AddRadioBox(m_controlWindows, page, spectral, ID_SPREAD_OVER, "spreadOver", m_spreadOver);
  m_dividePulseCheckBox =
      AddCheckBox(m_controlWindows, page, spectral, ID_DIVIDE_PULSE, "dividePulse", m_dividePulse);
  sizer->Add(spectral, 0, wxALL, 3);

  // The two links to the material depth share their text; what they link tells them apart.
  for (const auto& [toggle, linked] :
       {std::pair{m_linkImagingDepthToggle, N_("Imaging depth")},
        std::pair{m_linkCcdElementsToggle, N_("CCD array elements")}}) {
    // Gives assistive technology the button's label followed by the linked quantity in
    // parentheses. N_ only marks the names for translation, so they are translated here. The loop
    // has to follow both AddToggle calls, which set the pointers, the labels and the tooltips it
    // reads.
    DescribeForAccessibility(toggle, toggle->GetLabel() + " (" + wxGetTranslation(linked) + ")",
                             toggle->GetToolTipText());
  }
}

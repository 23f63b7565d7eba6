#include "app/accessibility.h"

#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace {
// The widget that assistive technology meets as the control: the scale of a slider, the entry of
// a text field, the button of a check box.
GtkWidget* Widget(wxWindow* control) {
  if (wxSlider* slider = wxDynamicCast(control, wxSlider)) return slider->m_scale;
  return control->GetConnectWidget();
}

AtkObject* Accessible(GtkWidget* widget) {
  return gtk_widget_get_accessible(widget);
}

void Relate(GtkWidget* label, GtkWidget* labelled) {
  atk_object_add_relationship(Accessible(label), ATK_RELATION_LABEL_FOR, Accessible(labelled));
  atk_object_add_relationship(Accessible(labelled), ATK_RELATION_LABELLED_BY, Accessible(label));
}
}  // namespace

void LabelForAccessibility(wxStaticText* label, wxWindow* control) {
  Relate(label->GetHandle(), Widget(control));
  atk_object_set_name(Accessible(Widget(control)), label->GetLabel().utf8_str());
}

void LabelRadioBoxForAccessibility(wxRadioBox* box, const wxString& description) {
  GtkWidget* frame = box->GetHandle();
  Relate(gtk_frame_get_label_widget(GTK_FRAME(frame)), frame);
  DescribeForAccessibility(box, box->GetLabel(), description);
}

void LabelCheckBoxForAccessibility(wxCheckBox* box) {
  GtkWidget* button = Widget(box);
  Relate(gtk_bin_get_child(GTK_BIN(button)), button);
}

void DescribeForAccessibility(wxWindow* control, const wxString& name,
                              const wxString& description) {
  AtkObject* accessible = Accessible(Widget(control));
  atk_object_set_name(accessible, name.utf8_str());
  atk_object_set_description(accessible, description.utf8_str());
}

void NameStatusBarForAccessibility(wxWindow* bar, const wxString& text) {
  AtkObject* accessible = Accessible(Widget(bar));
  atk_object_set_role(accessible, ATK_ROLE_STATUSBAR);
  atk_object_set_name(accessible, text.utf8_str());
}

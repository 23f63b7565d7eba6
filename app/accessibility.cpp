#include "app/accessibility.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>
#include <vector>

namespace {
// The widget that assistive technology meets as the control: the scale of a slider, the entry of
// a text field, the button of a check box. The class is checked before any cast (wxDynamicCast
// casts first, which is undefined for the canvas and the status bar).
GtkWidget* Widget(wxWindow* control) {
  if (auto* slider = dynamic_cast<wxSlider*>(control)) return slider->m_scale;
  return control->GetConnectWidget();
}

AtkObject* Accessible(GtkWidget* widget) {
  return gtk_widget_get_accessible(widget);
}

void Relate(GtkWidget* label, GtkWidget* labelled) {
  atk_object_add_relationship(Accessible(label), ATK_RELATION_LABEL_FOR, Accessible(labelled));
  atk_object_add_relationship(Accessible(labelled), ATK_RELATION_LABELLED_BY, Accessible(label));
}

// GtkGrid keeps its children newest first, and assistive technology lists them in that order:
// the buttons are attached again from the last, so that they come out as they are seen.
void OrderRadioButtons(wxRadioBox* box) {
  GtkWidget* grid = gtk_bin_get_child(GTK_BIN(box->GetHandle()));
  if (!GTK_IS_GRID(grid)) return;
  struct Cell {
    int top, left;
    GtkWidget* button;
  };
  std::vector<Cell> cells;
  GList* children = gtk_container_get_children(GTK_CONTAINER(grid));
  for (GList* node = children; node; node = node->next) {
    Cell cell = {0, 0, GTK_WIDGET(node->data)};
    gtk_container_child_get(GTK_CONTAINER(grid), cell.button, "top-attach", &cell.top,
                            "left-attach", &cell.left, nullptr);
    cells.push_back(cell);
  }
  g_list_free(children);
  std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    return a.top != b.top ? a.top > b.top : a.left > b.left;
  });
  for (const Cell& cell : cells) {
    g_object_ref(cell.button);
    gtk_container_remove(GTK_CONTAINER(grid), cell.button);
    gtk_grid_attach(GTK_GRID(grid), cell.button, cell.left, cell.top, 1, 1);
    g_object_unref(cell.button);
  }
}
using DoAction = gboolean (*)(AtkAction*, gint);
DoAction g_menuItemAction = nullptr;

struct PendingAction {
  AtkAction* item;
  gint index;
};

gboolean RunPendingAction(gpointer data) {
  auto* pending = static_cast<PendingAction*>(data);
  g_menuItemAction(pending->item, pending->index);
  g_object_unref(pending->item);
  delete pending;
  return G_SOURCE_REMOVE;
}

// Answers at once, as GTK's buttons do, and runs the item's own action from the main loop.
gboolean DeferredAction(AtkAction* item, gint index) {
  if (index != 0) return g_menuItemAction(item, index);
  g_idle_add(RunPendingAction, new PendingAction{ATK_ACTION(g_object_ref(item)), index});
  return TRUE;
}
}  // namespace

void DeferMenuItemActions() {
  // The check and radio items take the plain item's action as their own.
  for (GType type : {GTK_TYPE_MENU_ITEM_ACCESSIBLE, GTK_TYPE_CHECK_MENU_ITEM_ACCESSIBLE,
                     GTK_TYPE_RADIO_MENU_ITEM_ACCESSIBLE}) {
    auto* actions = static_cast<AtkActionIface*>(
        g_type_interface_peek(g_type_class_ref(type), ATK_TYPE_ACTION));
    if (!actions || actions->do_action == DeferredAction) continue;
    if (!g_menuItemAction) g_menuItemAction = actions->do_action;
    if (actions->do_action == g_menuItemAction) actions->do_action = DeferredAction;
  }
}

void LabelForAccessibility(wxStaticText* label, wxWindow* control) {
  Relate(label->GetHandle(), Widget(control));
  atk_object_set_name(Accessible(Widget(control)), label->GetLabel().utf8_str());
}

void LabelRadioBoxForAccessibility(wxRadioBox* box, const wxString& description) {
  OrderRadioButtons(box);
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

void ShowStatusBarToAccessibility(wxWindow* bar) {
  atk_object_set_role(Accessible(Widget(bar)), ATK_ROLE_STATUSBAR);
}

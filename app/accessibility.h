// What assistive technology reads of the controls: names, descriptions and label relations,
// set through ATK on the GTK widgets that wx creates, since wx has no accessibility interface on
// GTK. The relations are stated outright so that GTK does not guess them from the mnemonic
// targets that wx picks (the next control that takes the focus, even in another group).
#pragma once

#include <wx/string.h>

class wxCheckBox;
class wxRadioBox;
class wxStaticText;
class wxWindow;

// Makes the label the control's label, and its text the control's name.
void LabelForAccessibility(wxStaticText* label, wxWindow* control);
// Names the radio box by its title, which labels it, and describes it.
void LabelRadioBoxForAccessibility(wxRadioBox* box, const wxString& description);
// Labels the check box by its own text alone.
void LabelCheckBoxForAccessibility(wxCheckBox* box);
// Gives the control an accessible name and description of its own.
void DescribeForAccessibility(wxWindow* control, const wxString& name, const wxString& description);
// Shows the status bar to assistive technology as one; its labels carry the texts.
void ShowStatusBarToAccessibility(wxWindow* bar);
// Makes a menu item's accessibility action return before the item's command runs: a command
// that opens a modal dialog would otherwise hold the action's call, and with it every further
// accessibility call, until the dialog closed, so that the dialog could not be read or worked.
void DeferMenuItemActions();

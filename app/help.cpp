// The "Help" and "About" windows.
#include <wx/aboutdlg.h>
#include <wx/generic/aboutdlgg.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include "app/frame.h"
#include "app/toolkit_text.h"
#include "io/program_texts.h"
#include "sim/translatable.h"

// The keys follow the instructions as the dialog's second text.
void MyFrame::OnHelp(wxCommandEvent&) {
  wxMessageDialog dialog(this, wxString::FromUTF8(HelpText(Translate)),
                         wxGetTranslation(kInstructionsTitle), wxOK);
  dialog.SetExtendedMessage(wxGetTranslation(kWindowKeys) + "\n" + wxGetTranslation(kReadingKeys));
  dialog.ShowModal();
}

// The toolkit's generic About dialog, shown modally: on GTK both its own box and wxAboutBox are
// modeless, and the window would go on taking input.
void MyFrame::OnAbout(wxCommandEvent&) {
  wxAboutDialogInfo info;
  info.SetName(ToolkitText(kAbout.name));
  info.SetVersion(wxGetTranslation(kAbout.version));
  info.SetCopyright(wxGetTranslation(kAbout.copyright));
  info.SetDescription(ToolkitText(kAbout.description));
  info.SetWebSite(ToolkitText(kAbout.website));
  wxGenericAboutDialog dialog(info);
  dialog.ShowModal();
}

#include "app/view_memory.h"

#include <wx/config.h>

#include "sim/number_text.h"

namespace {
constexpr const char* kKept[] = {"legend", "readouts", "textSize", "spectraOverWavelength"};
}  // namespace

// Each value read as a link's item is, so that an edited configuration is held to the same rules.
ViewSettings RememberedView() {
  ViewSettings view;
  for (const char* name : kKept) {
    wxString value;
    if (wxConfigBase::Get()->Read(wxString("view/") + name, &value)) {
      ApplyViewItem(name, value.utf8_string(), view);
    }
  }
  return view;
}

// wxFileConfig writes its file beside the old one and renames it over it.
void RememberView(const ViewSettings& view) {
  wxConfigBase* config = wxConfigBase::Get();
  config->Write("view/legend", view.legend ? "1" : "0");
  config->Write("view/readouts", view.readouts ? "1" : "0");
  config->Write("view/textSize", wxString::FromUTF8(ShortestText(view.textScale)));
  config->Write("view/spectraOverWavelength", view.spectraOverWavelength ? "1" : "0");
  config->Flush();
}

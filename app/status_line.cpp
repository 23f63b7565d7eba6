#include "app/status_line.h"

#include <wx/stattext.h>

#include "app/accessibility.h"

StatusLine::StatusLine(wxWindow* frame)
    : wxStatusBar(frame, 0, wxSTB_DEFAULT_STYLE, "status_line") {
  SetFieldsCount(2);
  for (wxStaticText*& label : m_labels) {
    label = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                             wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  }
  ShowStatusBarToAccessibility(this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    PlaceLabels();
    event.Skip();
  });
}

// The label redraws itself with the next frame. The bar's own update would repaint the field
// it leaves empty, and the window around it, at once: inside the recompute that set the text.
void StatusLine::DoUpdateStatusText(int field) {
  m_labels[field]->SetLabelText(GetStatusText(field));
}

void StatusLine::PlaceLabels() {
  for (int field = 0; field < 2; ++field) {
    wxRect rect;
    if (!GetFieldRect(field, rect)) continue;
    const int height = m_labels[field]->GetBestSize().y;
    m_labels[field]->SetSize(rect.x + 2, rect.y + (rect.height - height) / 2, rect.width - 4,
                             height);
  }
}

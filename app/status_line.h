// The status line: two fields, the scan's progress and the limit note, each shown by a label of
// its own so that screen readers read the texts, which the toolkit would only draw.
#pragma once

#include <wx/statusbr.h>

class wxStaticText;

class StatusLine : public wxStatusBar {
 public:
  explicit StatusLine(wxWindow* frame);

 protected:
  void DoUpdateStatusText(int field) override;
  // The labels show the texts; the bar draws only its fields' frames.
  void DrawFieldText(wxDC&, const wxRect&, int, int) override {}

 private:
  void PlaceLabels();

  wxStaticText* m_labels[2];
};

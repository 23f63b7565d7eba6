// File > Print: the figure on one page through the toolkit's printing, drawn as the saved
// figures are, on white, filling the page's printable area.
#include <wx/dc.h>
#include <wx/print.h>
#include <wx/translation.h>

#include <cmath>

#include "app/canvas.h"
#include "app/frame.h"

namespace {
// The picture's pixels per inch of paper: text and lines at three times their size on a
// 96 dpi screen, sharp on paper and a picture OpenGL can draw at any page size.
constexpr int kPictureScale = 3;
constexpr double kPictureDpi = 96.0 * kPictureScale;

class FigurePrintout : public wxPrintout {
 public:
  explicit FigurePrintout(MyGLCanvas& canvas)
      : wxPrintout(_("Tomoveil figure")), m_canvas(canvas) {}

  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *maxPage = *from = *to = 1;
  }

  bool OnPrintPage(int) override {
    wxDC* dc = GetDC();
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    if (!dc || ppiX <= 0 || ppiY <= 0) return false;
    // The printable area in the printer's pixels, and the picture that covers it.
    const wxSize area = dc->GetSize();
    const int width = static_cast<int>(std::lround(area.x * kPictureDpi / ppiX));
    const int height = static_cast<int>(std::lround(area.y * kPictureDpi / ppiY));
    SceneStyle style = m_canvas.FigureStyle();
    style.palette = kPrintPalette;
    style.scale = kPictureScale;
    const wxImage picture = m_canvas.Picture(width, height, style);
    if (!picture.IsOk()) return false;
    dc->SetUserScale(static_cast<double>(ppiX) / kPictureDpi,
                     static_cast<double>(ppiY) / kPictureDpi);
    dc->DrawBitmap(wxBitmap(picture), 0, 0);
    return true;
  }

 private:
  MyGLCanvas& m_canvas;
};
}  // namespace

void MyFrame::OnPrint(wxCommandEvent&) {
  wxPrintDialogData dialogData(m_printData);
  wxPrinter printer(&dialogData);
  FigurePrintout printout(*g_canvas);
  if (printer.Print(this, &printout, true)) {
    m_printData = printer.GetPrintDialogData().GetPrintData();
  } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
    ShowFileError(_("The figure could not be printed.").utf8_string());
  }
}

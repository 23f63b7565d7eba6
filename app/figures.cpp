// The figures leaving the window: the picture saved as PNG or SVG, copied to the clipboard,
// and the curves exported as the tool's tables or JSON.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <filesystem>
#include <sstream>

#include "app/canvas.h"
#include "app/frame.h"
#include "app/toolkit_text.h"
#include "graph/figure_csv.h"
#include "graph/svg_painter.h"
#include "io/file_access.h"
#include "sim/number_text.h"

namespace {
// wxTRANSLATE only marks the text for the catalogues, and the handlers translate it with
// wxGetTranslation when they ask for a path. The text must keep its pairs of description and
// pattern, also in translation: for the second filter, FilterExtension reads part 2 * 1 + 1 = 3,
// "*.svg", so "plot" typed under it comes back as "plot.svg".
const char kFigureFiles[] = wxTRANSLATE("PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg");
// The bare * gives no extension, so a folder name stays as typed, while the second filter adds
// ".json", which OnExportData looks for.
const char kDataFiles[] =
    wxTRANSLATE("CSV tables, into a folder of this name|*|JSON of the whole state (*.json)|*.json");

// Only the path is lowered, so the ending must be given in lower case: "A.SVG" matches ".svg".
bool EndsWith(const wxString& text, const wxString& end) {
  return text.Lower().EndsWith(end);
}

// The stem, or the stem with -2, -3 and on, where that names nothing in the folder yet: a name
// the dialog takes at once, where an existing folder's name would open that folder instead.
wxString FreshName(const wxString& folder, const wxString& stem) {
  wxString name = stem;
  for (int n = 2; wxFileName::Exists(folder + "/" + name); ++n) {
    name = wxString::Format("%s-%d", stem, n);
  }
  return name;
}

// Asks the background and the size of a saved figure.
std::optional<FigureChoice> AskFigureWithDialog(wxWindow* parent, const wxSize& canvas) {
  wxDialog dialog(parent, wxID_ANY, _("Figure"));
  wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
  const wxString grounds[] = {_("Black, as in the window"), _("White, for print")};
  wxRadioBox* ground = new wxRadioBox(&dialog, wxID_ANY, _("Background"), wxDefaultPosition,
                                      wxDefaultSize, 2, grounds, 1);
  const wxString sizes[] = {wxString::Format(_("The canvas's, %d x %d pixels"), canvas.x, canvas.y),
                            _("This size:")};
  wxRadioBox* size =
      new wxRadioBox(&dialog, wxID_ANY, _("Size"), wxDefaultPosition, wxDefaultSize, 2, sizes, 1);
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  // These limits bind only a size entered here; the canvas's own size is passed on as it is.
  wxSpinCtrl* width = new wxSpinCtrl(&dialog, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                     wxSP_ARROW_KEYS, 16, 8192, 1920);
  wxSpinCtrl* height = new wxSpinCtrl(&dialog, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                      wxSP_ARROW_KEYS, 16, 8192, 1080);
  row->Add(width, 0, wxALL, 5);
  row->Add(new wxStaticText(&dialog, wxID_ANY, "x"), 0, wxALIGN_CENTER_VERTICAL);
  row->Add(height, 0, wxALL, 5);
  for (wxWindow* control : {ground, size}) sizer->Add(control, 0, wxALL | wxEXPAND, 5);
  sizer->Add(row, 0, wxLEFT, 20);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  dialog.SetSizerAndFit(sizer);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  // Selections follow the order of the arrays above: 1 is "This size:" here, and white for the
  // background.
  const bool chosen = size->GetSelection() == 1;
  return FigureChoice{ground->GetSelection() == 1, chosen ? width->GetValue() : canvas.x,
                      chosen ? height->GetValue() : canvas.y};
}

// Encodes the picture in memory. An empty string stands for every failure, be it an invalid
// picture or a failed encoding, and OnSaveFigure tests for it.
std::string PngBytes(const wxImage& picture) {
  if (!picture.IsOk()) return "";
  // SaveFile needs a registered handler. It is added once, on first use, and wxImage then owns it.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryOutputStream stream;
  if (!picture.SaveFile(stream, wxBITMAP_TYPE_PNG)) return "";
  std::string bytes(stream.GetLength(), '\0');
  stream.CopyTo(bytes.data(), bytes.size());
  return bytes;
}
}  // namespace

wxSize MyFrame::CanvasPictureSize() const {
  return g_canvas->GetClientSize();
}

void MyFrame::OnSaveFigure(wxCommandEvent&) {
  const wxString path =
      AskFile({_("Save Figure"), wxGetTranslation(kFigureFiles), wxFD_SAVE, "figure.png"});
  if (path.empty()) return;
  const std::optional<FigureChoice> choice = m_askFigure
                                                 ? m_askFigure(CanvasPictureSize())
                                                 : AskFigureWithDialog(this, CanvasPictureSize());
  if (!choice) return;
  SceneStyle style = g_canvas->FigureStyle();
  style.palette = choice->white ? kPrintPalette : kScreenPalette;
  style.scale = 1;
  std::string contents;
  if (EndsWith(path, ".svg")) {
    GraphViews views = g_canvas->ViewState().Views();
    std::ostringstream svg;
    WriteSvg(svg, BuildScene(*this, views, choice->width, choice->height, style));
    contents = svg.str();
  } else {
    contents = PngBytes(g_canvas->Picture(choice->width, choice->height, style));
    if (contents.empty()) {
      ShowFileError((path + ": " +
                     wxString::Format(_("the picture cannot be drawn at %d x %d pixels"),
                                      choice->width, choice->height))
                        .utf8_string());
      return;
    }
  }
  if (std::string error = WriteFileWhole(path.utf8_string(), contents); !error.empty()) {
    ShowFileError(error);
  }
}

void MyFrame::OnExportData(wxCommandEvent&) {
  const wxString path =
      AskFile({_("Export Data"), wxGetTranslation(kDataFiles), wxFD_SAVE,
               FreshName(m_lastFolder.empty() ? wxGetCwd() : m_lastFolder, "tables"),
               [this](const std::string& path) { return ExportTarget(path); }});
  if (path.empty()) return;
  std::string error = EndsWith(path, ".json") ? WriteSettings(path.utf8_string())
                                              : WriteCsv(path.utf8_string(), *this, WriteFilesWhole,
                                                         m_held ? &*m_held : nullptr);
  if (!error.empty()) ShowFileError(error);
}

// The tables go into a folder of the name, replacing those of an earlier export there.
SaveTarget MyFrame::ExportTarget(const std::string& path) const {
  if (EndsWith(ToolkitText(path), ".json")) return FileTarget(path);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_regular_file(status)) {
    return {path + ": " + _("is a file, not a folder").utf8_string(), {}};
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    return {NotAFile(path), {}};
  }
  SaveTarget target;
  for (const auto& [table, write] : CsvTables(path, *this)) {
    if (std::filesystem::exists(table, error)) target.replaced.push_back(table);
  }
  return target;
}

// Ctrl+C in the refractive index field copies its text, as everywhere else.
void MyFrame::OnCopyFigure(wxCommandEvent&) {
  if (auto* field = dynamic_cast<wxTextCtrl*>(FindFocus())) {
    field->Copy();
    return;
  }
  SceneStyle style = g_canvas->FigureStyle();
  style.scale = 1;
  const wxSize size = CanvasPictureSize();
  const wxImage picture = g_canvas->Picture(size.x, size.y, style);
  if (!picture.IsOk() || !wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(picture)));
  wxTheClipboard->Close();
}

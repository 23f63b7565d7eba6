#include "app/frame.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/translation.h>

#include <algorithm>
#include <functional>

#include "app/accessibility.h"
#include "app/app.h"
#include "app/canvas.h"
#include "app/icons.h"
#include "app/language_menu.h"
#include "app/lessons.h"
#include "app/status_line.h"
#include "app/toolkit_text.h"
#include "app/view_memory.h"
#include "graph/held_settings.h"
#include "graph/scene.h"
#include "io/program_texts.h"
#include "sim/controls.h"
#include "sim/number_text.h"
#include "sim/readouts.h"
#include "sim/translatable.h"
#include "sim/work_limits.h"

MyFrame* g_frame = nullptr;
MyGLCanvas* g_canvas = nullptr;

// clang-format off
wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
  EVT_MENU(ID_QUIT, MyFrame::OnQuit)
  EVT_MENU(ID_HELP, MyFrame::OnHelp)
  EVT_MENU(ID_ABOUT, MyFrame::OnAbout)
  EVT_MENU(ID_OPEN_SETTINGS, MyFrame::OnOpenSettings)
  EVT_MENU(ID_SAVE_SETTINGS, MyFrame::OnSaveSettings)
  EVT_MENU(ID_SAVE_FIGURE, MyFrame::OnSaveFigure)
  EVT_MENU(ID_EXPORT_DATA, MyFrame::OnExportData)
  EVT_MENU(ID_COPY_FIGURE, MyFrame::OnCopyFigure)
  EVT_MENU(ID_UNDO, MyFrame::OnUndo)
  EVT_MENU(ID_REDO, MyFrame::OnRedo)
  EVT_MENU(ID_RESET, MyFrame::OnReset)
  EVT_MENU(ID_VIEW_LEGEND, MyFrame::OnViewLegend)
  EVT_MENU(ID_VIEW_READOUTS, MyFrame::OnViewReadouts)
  EVT_MENU(ID_HOLD_CURVES, MyFrame::OnHoldCurves)
  EVT_MENU(ID_RELEASE_CURVES, MyFrame::OnReleaseCurves)
  EVT_MENU_RANGE(ID_TEXT_SIZE, ID_TEXT_SIZE_LAST, MyFrame::OnTextSize)
  EVT_MENU(ID_FULL_SCREEN, MyFrame::OnFullScreen)
  EVT_MENU(ID_WAVELENGTH_AXIS, MyFrame::OnWavelengthAxis)
  EVT_MENU(ID_PRINT, MyFrame::OnPrint)
  EVT_MENU(ID_COPY_LINK, MyFrame::OnCopyLink)
  EVT_CLOSE(MyFrame::OnClose)
wxEND_EVENT_TABLE();
// clang-format on

namespace {
// The accelerators are GNOME's usual ones.
wxMenuBar* MakeMenuBar(wxFrame* frame) {
  wxMenu* file = new wxMenu;
  file->Append(ID_OPEN_SETTINGS, _(L"&Open Settings\u2026") + "\tCtrl+O");
  file->Append(ID_SAVE_SETTINGS, _(L"&Save Settings\u2026") + "\tCtrl+S");
  file->Append(ID_SAVE_FIGURE, _(L"Save &Figure\u2026") + "\tCtrl+Shift+S");
  file->Append(ID_EXPORT_DATA, _(L"&Export Data\u2026"));
  file->Append(ID_PRINT, _(L"&Print\u2026") + "\tCtrl+P");
  file->Append(ID_COPY_LINK, _("Copy &Link to Page"));
  file->AppendSeparator();
  file->Append(ID_RESET, _("&Reset to Defaults"));
  file->AppendSeparator();
  file->Append(ID_QUIT, _("&Quit") + "\tCtrl+Q");
  wxMenu* edit = new wxMenu;
  edit->Append(ID_UNDO, _("&Undo") + "\tCtrl+Z");
  edit->Append(ID_REDO, _("&Redo") + "\tCtrl+Shift+Z");
  edit->AppendSeparator();
  edit->Append(ID_COPY_FIGURE, _("&Copy Figure") + "\tCtrl+C");
  // Off at start, so that the start-up picture is the plain one.
  wxMenu* view = new wxMenu;
  view->AppendCheckItem(ID_VIEW_LEGEND, _("&Legend"));
  view->AppendCheckItem(ID_VIEW_READOUTS, _("&Readouts"));
  view->Append(ID_HOLD_CURVES, _("&Hold Curves") + "\tCtrl+H");
  view->Append(ID_RELEASE_CURVES, _("R&elease Curves") + "\tCtrl+Shift+H");
  wxMenu* textSize = new wxMenu;
  textSize->AppendRadioItem(ID_TEXT_SIZE, L"&1\u00d7");
  // The mnemonic on the digit after the decimal sign: "1.&5×", "1,&5×".
  const wxString half = wxString::FromUTF8(ShownNumber("1.", Translate(kDecimalSign)));
  textSize->AppendRadioItem(ID_TEXT_SIZE + 1, half + L"&5\u00d7");
  textSize->AppendRadioItem(ID_TEXT_SIZE + 2, L"&2\u00d7");
  view->AppendSubMenu(textSize, _("Text &Size"));
  view->AppendCheckItem(ID_WAVELENGTH_AXIS, _("Spectra over &Wavelength"));
  view->AppendSubMenu(MakeLanguageMenu(frame), _("L&anguage"));
  view->AppendSeparator();
  view->AppendCheckItem(ID_FULL_SCREEN, _("&Full Screen") + "\tF11");
  wxMenu* help = new wxMenu;
  help->Append(ID_HELP, _("&Help") + "\tF1");
  help->Append(ID_ABOUT, _("&About"));
  wxMenuBar* bar = new wxMenuBar;
  // Alt+F is the OCT page's "&Freq".
  bar->Append(file, _("F&ile"));
  bar->Append(edit, _("&Edit"));
  bar->Append(view, _("&View"));
  bar->Append(MakeLessonsMenu(frame), _("Less&ons"));
  bar->Append(help, _("&Help"));
  return bar;
}
}  // namespace

MyFrame::MyFrame(wxFrame* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxFrame(parent, wxID_ANY, title, pos, size, style, "frame"),
      Simulation(static_cast<SimulationView&>(*this)) {
  SetIcons(TomoveilIcons());
  SetMenuBar(MakeMenuBar(this));
  m_controlWidth = ConvertDialogToPixels(wxSize(88, 0)).GetWidth();

  wxSplitterWindow* splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition,
                                                    wxDefaultSize, wxCLIP_CHILDREN, "splitter");
  g_canvas =
      new MyGLCanvas(splitter, *this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "MyGLCanvas");
  // What the graphs show now comes first, renewed once a change has settled; then where each
  // graph is and how it is worked.
  const wxString layout =
      _("The OCT pulse at the top left; the pulse, scatter and interference "
        "spectra at the top right; the actual and measured scatter density "
        "against depth at the bottom. Drag to move a graph, drag with the "
        "right button to zoom it, press space to restore its range.");
  DescribeForAccessibility(g_canvas, _("OCT graphs"), layout);
  g_canvas->OnDescribed([layout](const wxString& shown) {
    DescribeForAccessibility(g_canvas, _("OCT graphs"), shown + "\n" + layout);
  });
  // What lies under the pointer goes where the scan's progress stands while no scan shows one.
  g_canvas->OnPointed([this](const wxString& reading) {
    if (IsScanActive()) return;
    SetStatusText(
        !reading.empty() || m_tdPoint == 0
            ? reading
            : wxString::Format(wxGetTranslation(kScanProgress), m_tdPoint, m_measureCount),
        0);
  });
  wxNotebook* notebook =
      new wxNotebook(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP, "notebook");
  for (wxScrolledWindow* page : AddControlPages(notebook)) page->FitInside();

  splitter->SetSashGravity(0.9);
  splitter->SplitVertically(g_canvas, notebook, 900 - m_controlWidth);
  SetStatusBar(new StatusLine(this));
  m_panelFont = notebook->GetFont();
  m_printData.SetOrientation(wxLANDSCAPE);
  Recompute();
  m_history = SettingsHistory(CurrentStep());
  CommitStep();  // which leaves Undo and Redo off
  ApplyView(RememberedView());
}

void MyFrame::ApplyView(const ViewSettings& view) {
  const bool resized = view.textScale != g_canvas->Style().textScale;
  g_canvas->ShowView(view);
  if (resized) ScalePanelText(view.textScale);
  // The held curves computed again only when their settings change.
  if (!view.held) {
    m_held.reset();
  } else if (!m_held || m_held->settings != *view.held) {
    m_held = HoldSettings(*view.held, LastMeasurementSeed());
  }
  g_canvas->Style().held = m_held ? &*m_held : nullptr;
  wxMenuBar* menus = GetMenuBar();
  menus->Check(ID_VIEW_LEGEND, view.legend);
  menus->Check(ID_VIEW_READOUTS, view.readouts);
  menus->Check(ID_WAVELENGTH_AXIS, view.spectraOverWavelength);
  for (size_t i = 0; i < std::size(kTextScales); ++i) {
    if (kTextScales[i] == view.textScale) menus->Check(ID_TEXT_SIZE + static_cast<int>(i), true);
  }
}

void MyFrame::MoveSlider(LinkedSlider slider, int position) {
  const auto shown =
      std::find_if(m_controlWindows.begin(), m_controlWindows.end(),
                   [slider](const auto& entry) { return entry.first->linked == slider; });
  auto* moved = static_cast<wxSlider*>(shown->second);
  // The slider shows a position outside its range at the nearer end, and reports that.
  m_writtenPositions[moved] = std::clamp(position, moved->GetMin(), moved->GetMax());
  moved->SetValue(position);
  ShowValueInUse(moved, position);
}

// Where the slider's end hides the value in use, its tooltip says it, which GTK also gives to
// assistive technology as the slider's description.
void MyFrame::ShowValueInUse(wxSlider* slider, int position) {
  const auto shown = std::find_if(m_controlWindows.begin(), m_controlWindows.end(),
                                  [slider](const auto& entry) { return entry.second == slider; });
  if (shown == m_controlWindows.end()) return;
  const Control& control = *shown->first;
  wxString tip = wxGetTranslation(control.tip);
  if (position < slider->GetMin() || position > slider->GetMax()) {
    wxString value = wxString::Format("%d", position);
    if (*control.unit) value += " " + wxGetTranslation(control.unit);
    tip += " " + wxString::Format(_("In use: %s, beyond the slider's end."), value);
  }
  if (slider->GetToolTipText() == tip) return;
  slider->SetToolTip(tip);
}

// SetValue suppresses the slider's events only while it runs. Written from inside that slider's
// own handler, the value reaches GTK's adjustment during its "value-changed" emission, which does
// not recurse but restarts once the handler has returned, and wx then reports it as a scroll.
// Such an event, and a thumb release where the program left the thumb, carry the written
// position; the user's next own move always carries another one.
bool MyFrame::TryBefore(wxEvent& event) {
  // A control worked through its accessibility action arrives with no X event behind it, and
  // GTK then starts no idle processing: a scan armed by it would wait for the next input. Idle
  // processing itself sends the update events, which must not ask for more of it.
  if (event.IsCommandEvent() && event.GetEventType() != wxEVT_UPDATE_UI) wxWakeUpIdle();
  const wxScrollEvent* scroll = dynamic_cast<const wxScrollEvent*>(&event);
  if (scroll) {
    const auto written = m_writtenPositions.find(event.GetEventObject());
    if (written != m_writtenPositions.end()) {
      if (written->second == scroll->GetPosition()) return true;
      m_writtenPositions.erase(written);
    }
  }
  RecordControlEvent(event);
  return wxFrame::TryBefore(event);
}

// The events the handlers act on; a slider's own wxEVT_SLIDER repeats its scroll events.
void MyFrame::RecordControlEvent(const wxEvent& event) {
  const wxEventType type = event.GetEventType();
  const auto* scroll = dynamic_cast<const wxScrollEvent*>(&event);
  if (!scroll && type != wxEVT_CHECKBOX && type != wxEVT_RADIOBOX && type != wxEVT_TOGGLEBUTTON) {
    return;
  }
  for (const auto& [control, window] : m_controlWindows) {
    if (window != event.GetEventObject()) continue;
    const int value =
        scroll ? scroll->GetPosition() : static_cast<const wxCommandEvent&>(event).GetInt();
    RecordAssignment(control->name, IntegerText(value));
    // A drag is one step, ended by its release; the handler has yet to apply the value.
    if (!scroll || type != wxEVT_SCROLL_THUMBTRACK) CallAfter(&MyFrame::CommitStep);
    return;
  }
}

void MyFrame::EnableSpanSlider(bool enabled) {
  m_ccdSpanSlider->Enable(enabled);
}

void MyFrame::RequestRepaint() {
  g_canvas->Refresh(false);
}

void MyFrame::SetScanActive(bool active) {
  g_canvas->m_tdActive = active;
}

bool MyFrame::IsScanActive() const {
  return g_canvas->m_tdActive;
}

// The note comes in English, which saved settings keep; the status line says it in the
// window's language.
void MyFrame::ShowLimitNote(const std::string& note) {
  m_limitNote = note;
  const wxString shown = ToolkitText(LimitNote(m_limitsReached, m_materialDepth, m_imagingDepth,
                                               m_ccdElements, BandwidthInUse(*this), Translate));
  if (GetStatusBar()->GetStatusText(1) == shown) return;
  SetStatusText(shown, 1);
}

void MyFrame::ShowStateInControls() {
  for (const auto& [control, window] : m_controlWindows) {
    const int value = ControlPosition(*control, *this);
    if (auto* field = dynamic_cast<wxTextCtrl*>(window)) {
      field->ChangeValue(FormatRefractiveIndex(ControlNumber(*control, *this)));
    } else if (auto* slider = dynamic_cast<wxSlider*>(window)) {
      slider->SetValue(value);
    } else if (auto* box = dynamic_cast<wxCheckBox*>(window)) {
      box->SetValue(value != 0);
    } else if (auto* radio = dynamic_cast<wxRadioBox*>(window)) {
      radio->SetSelection(value);
    } else if (auto* toggle = dynamic_cast<wxToggleButton*>(window)) {
      toggle->SetValue(value != 0);
    }
  }
  m_writtenPositions.clear();
  EnableSpanSlider(!m_linkCcdSpan);
}

void MyFrame::OnReset(wxCommandEvent&) {
  m_assignments.clear();
  RestoreDefaults();
  ShowStateInControls();
  g_canvas->FollowData();
  SetStatusText("", 0);
  CommitStep();
}

void MyFrame::OnViewLegend(wxCommandEvent& event) {
  g_canvas->Style().legend = event.IsChecked();
  g_canvas->Refresh(false);
}

void MyFrame::OnViewReadouts(wxCommandEvent& event) {
  g_canvas->Style().readouts = event.IsChecked();
  g_canvas->Refresh(false);
}

// Held again, the present curves replace those held before.
void MyFrame::OnHoldCurves(wxCommandEvent&) {
  m_held = HoldCurves(*this);
  m_held->settings = m_assignments;
  g_canvas->Style().held = &*m_held;
  g_canvas->Refresh(false);
}

void MyFrame::OnReleaseCurves(wxCommandEvent&) {
  g_canvas->Style().held = nullptr;
  m_held.reset();
  g_canvas->Refresh(false);
}

void MyFrame::OnTextSize(wxCommandEvent& event) {
  g_canvas->Style().textScale = kTextScales[event.GetId() - ID_TEXT_SIZE];
  ScalePanelText(g_canvas->Style().textScale);
  g_canvas->Refresh(false);
}

void MyFrame::ScalePanelText(double scale) {
  auto* notebook = static_cast<wxNotebook*>(FindWindow("notebook"));
  // At size 1 the controls take the theme's font again, as at start-up.
  const wxFont font = scale == 1 ? wxNullFont : m_panelFont.Scaled(static_cast<float>(scale));
  std::function<void(wxWindow*)> setFont = [&](wxWindow* window) {
    window->SetFont(font);
    window->InvalidateBestSize();
    for (wxWindow* child : window->GetChildren()) setFont(child);
  };
  setFont(notebook);
  ScaleLesson(scale);
  // GTK measures the controls in their new font once it has restyled them.
  CallAfter([this, notebook, scale] {
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
      auto* page = static_cast<wxScrolledWindow*>(notebook->GetPage(i));
      page->Layout();
      page->FitInside();
    }
    FitPanel(notebook, scale);
  });
}

// The sash gives the panel its widest page, while the canvas keeps at least half the window;
// back at size 1 it returns to where it was.
void MyFrame::FitPanel(wxNotebook* notebook, double scale) {
  auto* splitter = static_cast<wxSplitterWindow*>(FindWindow("splitter"));
  if (m_plainSash < 0) m_plainSash = splitter->GetSashPosition();
  if (scale == 1) {
    splitter->SetSashPosition(m_plainSash);
    m_plainSash = -1;
    return;
  }
  int widest = 0;
  for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
    widest = std::max(widest, notebook->GetPage(i)->GetSizer()->CalcMin().x);
  }
  const int chrome = notebook->GetSize().x - notebook->GetPage(0)->GetSize().x +
                     wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + splitter->GetSashSize();
  const int width = splitter->GetClientSize().x;
  splitter->SetSashPosition(std::max(width / 2, std::min(m_plainSash, width - widest - chrome)));
}

void MyFrame::OnWavelengthAxis(wxCommandEvent& event) {
  ShowOverWavelength(g_canvas->ViewState().Views()[kSpectraGraph], *this, event.IsChecked());
  g_canvas->Refresh(false);
}

void MyFrame::OnFullScreen(wxCommandEvent& event) {
  ShowFullScreen(event.IsChecked(), wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
}

void MyFrame::OnQuit(wxCommandEvent&) {
  Close(false);
}

// Never vetoed: no idle work may reach the curves once they are released. A view that cannot
// be kept is only lost.
void MyFrame::OnClose(wxCloseEvent&) {
  wxTheApp->Disconnect(wxEVT_IDLE, wxIdleEventHandler(MyApp::OnIdle));
  RememberView(g_canvas->View());
  ReleaseCurves();
  Destroy();
}

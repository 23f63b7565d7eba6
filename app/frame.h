// The main window: the graph canvas beside the tabbed parameter panel.
#pragma once

#include <wx/cmndata.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graph/held_curves.h"
#include "io/settings_history.h"
#include "io/view_settings.h"
#include "sim/simulation.h"
#include "sim/simulation_view.h"

class MyGLCanvas;
class wxCheckBox;
class wxNotebook;
class wxRadioBox;
class wxScrolledWindow;
class wxSizer;
class wxSlider;
class wxTextCtrl;
class wxToggleButton;
struct Control;
class wxWindow;

// Menu and control identifiers.
enum {
  ID_QUIT = 6000,
  ID_HELP,
  ID_ABOUT,
  ID_SHOW_PULSE,
  ID_SHOW_MATERIAL,
  ID_SHOW_MEASUREMENT,
  ID_REFRACTIVE_INDEX,
  ID_FEATURE_WIDTH,
  ID_FEATURE_SPACING,
  ID_FEATURE_STRENGTH,
  ID_ATTENUATION,
  ID_MATERIAL_DEPTH,
  ID_WAVELENGTH,
  ID_BANDWIDTH,
  ID_OCT_TYPE,
  ID_NOISE,
  ID_IMAGING_DEPTH,
  ID_LINK_IMAGING_DEPTH,
  ID_CCD_ELEMENTS,
  ID_CCD_SPAN,
  ID_SPREAD_OVER,
  ID_DIVIDE_PULSE,
  ID_LINK_CCD_ELEMENTS,
  ID_LINK_CCD_SPAN,
  ID_RESET,
  ID_OPEN_SETTINGS,
  ID_SAVE_SETTINGS,
  ID_SAVE_FIGURE,
  ID_EXPORT_DATA,
  ID_COPY_FIGURE,
  ID_VIEW_LEGEND,
  ID_VIEW_READOUTS,
  ID_TEXT_SIZE,  // one item per entry of kTextScales from here
  ID_TEXT_SIZE_LAST = ID_TEXT_SIZE + 2,
  ID_LANGUAGE,  // one item per language of View > Language from here
  ID_LANGUAGE_LAST = ID_LANGUAGE + 31,
  ID_UNDO,
  ID_REDO,
  ID_PRINT,
  ID_FULL_SCREEN,
  ID_HOLD_CURVES,
  ID_RELEASE_CURVES,
  ID_COPY_LINK,
  ID_WAVELENGTH_AXIS,
  ID_MORE_CONTROLS,  // the controls of the table beyond those above, in its order from here
};

// What saving to a path would do: why it is refused ("" when it is not), and the existing files
// it would replace.
struct SaveTarget {
  std::string refused;
  std::vector<std::string> replaced;
};

// What a file dialog asks: its title, the wxFileDialog wildcard and style (wxFD_OPEN or
// wxFD_SAVE; the replace question is the window's own), a proposed name, and for a save what
// the final name would do when that is more than a file of its own (a folder of tables).
struct FileQuestion {
  wxString title;
  wxString wildcard;
  long style;
  wxString name;
  std::function<SaveTarget(const std::string& path)> target = nullptr;
};

// What a save to a file of its own would do: a device or folder refused, an existing file
// replaced.
SaveTarget FileTarget(const std::string& path);

// How a saved figure is drawn: on white for print or black as on screen, at a size in pixels.
struct FigureChoice {
  bool white;
  int width, height;
};

// SimulationView comes before Simulation so that it exists when Simulation's constructor takes it.
class MyFrame : public wxFrame, private SimulationView, public Simulation {
 public:
  MyFrame(wxFrame* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
          long style = wxDEFAULT_FRAME_STYLE);

  wxCheckBox* m_pulseCheckBox;
  wxCheckBox* m_materialCheckBox;
  wxCheckBox* m_measurementCheckBox;
  wxRadioBox* m_octTypeRadioBox;
  wxRadioBox* m_spreadOverRadioBox;
  wxSlider* m_materialDepthSlider;
  wxSlider* m_imagingDepthSlider;
  wxSlider* m_ccdElementsSlider;
  wxSlider* m_ccdSpanSlider;
  wxCheckBox* m_dividePulseCheckBox;
  wxToggleButton* m_linkImagingDepthToggle;
  wxToggleButton* m_linkCcdElementsToggle;
  wxToggleButton* m_linkCcdSpanToggle;

  // Applies the settings file (the tool's JSON or a preset) as the tool would and names it in the
  // title; a file that cannot be read or holds a refused setting changes nothing and is reported.
  bool OpenSettingsFile(const wxString& path);
  // The same for the text of a file, named by path in the title and the messages; a lesson's
  // texts are shown beside the window.
  bool OpenSettingsText(const std::string& text, const wxString& path);
  // Lessons > Open Lesson: a lesson file asked for and opened.
  void AskAndOpenLesson();
  // Shows the graphs as the view says, the View menu's marks with them.
  void ApplyView(const ViewSettings& view);

  // Answers the file dialogs in place of the user (tests only); "" cancels.
  std::function<wxString(const FileQuestion&)> m_askFile;
  // What File > Print starts from: the printer, the file it may print to, the page.
  wxPrintData m_printData;
  // Answers the figure's background and size in place of the user (tests only); nullopt cancels.
  std::function<std::optional<FigureChoice>(const wxSize& canvas)> m_askFigure;

 private:
  // The pages of the parameter panel, filled from the controls table (panel.cpp).
  std::vector<wxScrolledWindow*> AddControlPages(wxNotebook* notebook);
  // The control's window (with its label where it has one), showing the state's value.
  wxWindow* AddControl(wxWindow* page, wxSizer* sizer, int id, const Control& control);
  // Binds the control's events to what the table says a value does.
  void BindControl(const Control& control, wxWindow* window);
  // Applies the field's text; a refused one is replaced by the value in use.
  void ApplyText(const Control& control, wxTextCtrl* field);
  // The window that shows the control of that name.
  template <class Window>
  Window* Shown(const char* name) const {
    for (const auto& [control, window] : m_controlWindows) {
      if (std::string(control->name) == name) return static_cast<Window*>(window);
    }
    return nullptr;
  }
  // Puts every control where the state says, raising no events.
  void ShowStateInControls();

  // SimulationView: what a recomputation does to the window.
  void MoveSlider(LinkedSlider slider, int position) override;
  void ShowValueInUse(wxSlider* slider, int position);
  // Drops a slider event that only carries back a position the program wrote.
  bool TryBefore(wxEvent& event) override;
  void EnableSpanSlider(bool enabled) override;
  void RequestRepaint() override;
  void SetScanActive(bool active) override;
  bool IsScanActive() const override;
  // In the status line's second field, which nothing else writes.
  void ShowLimitNote(const std::string& note) override;

  void OnQuit(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnReset(wxCommandEvent& event);
  void OnViewLegend(wxCommandEvent& event);
  void OnViewReadouts(wxCommandEvent& event);
  // View > Hold Curves keeps a copy of the present curves in the graphs; Release drops it.
  void OnHoldCurves(wxCommandEvent& event);
  void OnReleaseCurves(wxCommandEvent& event);
  void OnTextSize(wxCommandEvent& event);
  // The panel's text at the graphs' text size, the panel widened to hold it.
  void ScalePanelText(double scale);
  void FitPanel(wxNotebook* notebook, double scale);
  void OnFullScreen(wxCommandEvent& event);
  void OnWavelengthAxis(wxCommandEvent& event);
  void OnPrint(wxCommandEvent& event);
  void OnCopyLink(wxCommandEvent& event);
  void OnOpenSettings(wxCommandEvent& event);
  void OnSaveSettings(wxCommandEvent& event);
  // Writes the state as the tool's JSON; "" or the reason it failed.
  std::string WriteSettings(const std::string& path);
  void OnSaveFigure(wxCommandEvent& event);
  void OnExportData(wxCommandEvent& event);
  SaveTarget ExportTarget(const std::string& path) const;
  void OnCopyFigure(wxCommandEvent& event);
  // The canvas's picture in pixels, as it is on the screen.
  wxSize CanvasPictureSize() const;
  // The path the user chooses, "" if none; the dialogs start in the folder last used.
  wxString AskFile(const FileQuestion& question);
  void ShowFileError(const std::string& reason);
  // "lecture.tomoveil – Tomoveil OCT Simulation": the file the state was last opened from or
  // saved to.
  void ShowFileInTitle(const wxString& path);
  // Notes NAME=VALUE as the user has set it, so that saved settings replay it.
  void RecordAssignment(const std::string& name, const std::string& value);
  void RecordControlEvent(const wxEvent& event);
  // The settings as a file would keep them, and the defaults with these applied as a file's are.
  SettingsStep CurrentStep() const;
  void RestoreStep(const SettingsStep& step);
  // Ends the present step of the undo history (undo.cpp).
  void CommitStep();
  void OnUndo(wxCommandEvent& event);
  void OnRedo(wxCommandEvent& event);

  // The width of sliders and toggle buttons: 88 horizontal dialog units.
  int m_controlWidth;
  // The panel's font at text size 1, and the sash's position there while the text is larger.
  wxFont m_panelFont;
  int m_plainSash = -1;
  // Every control of the table with the window that shows it.
  std::vector<std::pair<const Control*, wxWindow*>> m_controlWindows;
  // The settings in the order the user made them since the defaults, as the tool records them.
  std::vector<std::string> m_assignments;
  wxString m_lastFolder;
  // The position the program last wrote into each linked slider, until the user moves it.
  std::map<const wxObject*, int> m_writtenPositions;
  // The limit note in English, as saved settings keep it.
  std::string m_limitNote;
  SettingsHistory m_history{{}};
  // The curves held for comparison, which the canvas's style points to while they are.
  std::optional<HeldCurves> m_held;

  wxDECLARE_EVENT_TABLE();
};

// The refractive index as the text field shows it.
wxString FormatRefractiveIndex(double index);

extern MyFrame* g_frame;
extern MyGLCanvas* g_canvas;

// The File menu's settings: the state read from and written to the tool's files.
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/translation.h>

#include <cstdlib>
#include <sstream>

#include "app/canvas.h"
#include "app/frame.h"
#include "app/lessons.h"
#include "app/toolkit_text.h"
#include "io/file_access.h"
#include "io/page_link.h"
#include "io/preset.h"
#include "io/state_json.h"
#include "sim/number_text.h"
#include "sim/random.h"

namespace {
const char kSettingsFiles[] = wxTRANSLATE(
    "Settings (*.tomoveil, *.json, *.txt)|*.tomoveil;*.json;*.txt;*.TOMOVEIL;*.JSON;*.TXT|All "
    "files|*");
const char kJsonFiles[] = "JSON (*.json)|*.json;*.JSON";
const char kLessonFiles[] =
    wxTRANSLATE("Lessons (*.tomoveil-lesson)|*.tomoveil-lesson;*.TOMOVEIL-LESSON|All files|*");

// The extension of the filter chosen ("*.png" gives ".png"), "" for a filter of any name.
wxString FilterExtension(const wxString& wildcard, int filter) {
  const wxArrayString parts = wxSplit(wildcard, '|');
  const size_t pattern = 2 * static_cast<size_t>(filter) + 1;
  if (pattern >= parts.size()) return "";
  const wxString first = parts[pattern].BeforeFirst(';');
  return first.StartsWith("*.") ? first.Mid(1) : "";
}

// The name a save writes: as typed where it ends in an extension one of the dialog's filters
// names, which then says the file's type; else with the chosen filter's extension.
wxString FinalName(const wxString& typed, const wxString& wildcard, int filter) {
  const wxArrayString parts = wxSplit(wildcard, '|');
  for (size_t pattern = 1; pattern < parts.size(); pattern += 2) {
    for (const wxString& extension : wxSplit(parts[pattern], ';')) {
      if (extension.StartsWith("*.") && typed.Lower().EndsWith(extension.Mid(1).Lower())) {
        return typed;
      }
    }
  }
  return typed + FilterExtension(wildcard, filter);
}

void ShowMessage(wxWindow* parent, const std::string& text) {
  wxMessageDialog dialog(parent, ToolkitText(text), "Tomoveil", wxOK | wxICON_ERROR);
  dialog.ShowModal();
}

// Asks before a save replaces files, about the very names it replaces; true to go on.
bool ConfirmReplacing(wxWindow* parent, const wxString& path,
                      const std::vector<std::string>& replaced) {
  wxString question;
  if (replaced.size() == 1 && ToolkitText(replaced.front()) == path) {
    question = wxString::Format(
        _(L"A file named \u201c%s\u201d already exists. Do you want to replace it?"),
        wxFileName(path).GetFullName());
  } else {
    wxString files;
    for (const std::string& file : replaced) {
      files += (files.empty() ? "" : ", ") + wxFileName(ToolkitText(file)).GetFullName();
    }
    question = wxString::Format(
        _(L"The folder \u201c%s\u201d already holds %s. Do you want to replace them?"), path,
        files);
  }
  wxMessageDialog dialog(parent, question, "Tomoveil", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
  dialog.SetYesNoLabels(_("&Replace"), wxID_CANCEL);
  return dialog.ShowModal() == wxID_YES;
}

// The final name of a save, asked again while the user declines to replace what it would.
wxString AskWithDialog(wxWindow* parent, const FileQuestion& question, wxString& folder) {
  wxString name = question.name;
  while (true) {
    wxFileDialog dialog(parent, question.title, folder, name, question.wildcard, question.style);
    if (dialog.ShowModal() != wxID_OK) return "";
    const wxString typed = dialog.GetPath();
    // The folder of the file chosen, which a name typed with its folder may not have shown.
    folder = wxFileName(typed).GetPath();
    if (!(question.style & wxFD_SAVE)) return typed;
    const wxString path = FinalName(typed, question.wildcard, dialog.GetFilterIndex());
    // A device or folder typed as the name is not the place of a new file beside it.
    std::string refused = path == typed ? "" : NotAFile(typed.utf8_string());
    const SaveTarget target =
        question.target ? question.target(path.utf8_string()) : FileTarget(path.utf8_string());
    if (refused.empty()) refused = target.refused;
    if (!refused.empty()) {
      ShowMessage(parent, refused);
      return "";
    }
    if (target.replaced.empty() || ConfirmReplacing(parent, path, target.replaced)) return path;
    name = wxFileName(path).GetFullName();
  }
}
}  // namespace

SaveTarget FileTarget(const std::string& path) {
  SaveTarget target = {NotAFile(path), {}};
  if (target.refused.empty() && wxFileExists(ToolkitText(path))) target.replaced = {path};
  return target;
}

wxString MyFrame::AskFile(const FileQuestion& question) {
  if (m_askFile) return m_askFile(question);
  return AskWithDialog(this, question, m_lastFolder);
}

void MyFrame::ShowFileError(const std::string& reason) {
  ShowMessage(this, reason);
}

void MyFrame::RecordAssignment(const std::string& name, const std::string& value) {
  // A later value of the same control replaces the one before: each control's rule reads only
  // the values in place, so the state comes out the same.
  if (!m_assignments.empty() && m_assignments.back().rfind(name + "=", 0) == 0) {
    m_assignments.pop_back();
  }
  m_assignments.push_back(name + "=" + value);
}

void MyFrame::OnOpenSettings(wxCommandEvent&) {
  const wxString path = AskFile(
      {_("Open Settings"), wxGetTranslation(kSettingsFiles), wxFD_OPEN | wxFD_FILE_MUST_EXIST, ""});
  if (!path.empty()) OpenSettingsFile(path);
}

void MyFrame::ShowFileInTitle(const wxString& path) {
  SetTitle(wxFileName(path).GetFullName() + L" \u2013 " + _("Tomoveil OCT Simulation"));
}

void MyFrame::AskAndOpenLesson() {
  const wxString path = AskFile(
      {_("Open Lesson"), wxGetTranslation(kLessonFiles), wxFD_OPEN | wxFD_FILE_MUST_EXIST, ""});
  if (!path.empty()) OpenSettingsFile(path);
}

bool MyFrame::OpenSettingsFile(const wxString& path) {
  std::string text;
  if (std::string error = ReadTextFile(path.utf8_string(), kLargestPresetFile, text);
      !error.empty()) {
    ShowFileError(error);
    return false;
  }
  return OpenSettingsText(text, path);
}

bool MyFrame::OpenSettingsText(const std::string& text, const wxString& path) {
  const std::string file = path.utf8_string();
  Preset preset;
  if (const std::optional<PresetError> error = ReadPreset(text, preset)) {
    ShowFileError(file + ":" + IntegerText(error->line) + ": " + error->message);
    return false;
  }
  // Tried first on a state of its own, so that a refused value changes nothing here.
  RecordingView trialView;
  Simulation trial(trialView);
  trial.Recompute();
  std::string refused;
  trial.ApplyTogether([&] {
    for (const PresetAssignment& line : preset.assignments) {
      if (std::string error = ApplyAssignment(trial, trialView, line.assignment); !error.empty()) {
        refused = file + ":" + IntegerText(line.line) + ": " + error;
        return;
      }
    }
  });
  if (!refused.empty()) {
    ShowFileError(refused);
    return false;
  }

  std::vector<std::string> assignments;
  for (const PresetAssignment& line : preset.assignments) {
    assignments.push_back(line.assignment.name + "=" + line.assignment.text);
  }
  RestoreStep({assignments, preset.seed ? *preset.seed : CalendarSeed()});
  g_canvas->FollowData();
  if (preset.view) ApplyView(*preset.view);
  CommitStep();
  ShowFileInTitle(path);
  if (preset.lesson) ShowLesson(this, *preset.lesson, g_canvas->Style().textScale);
  return true;
}

SettingsStep MyFrame::CurrentStep() const {
  return {m_assignments, LastMeasurementSeed()};
}

// As the tool computes it: the defaults, then each setting in order, on the step's seed.
void MyFrame::RestoreStep(const SettingsStep& step) {
  SimulationView& view = *this;
  SetMeasurementSeed(step.seed);
  RestoreDefaults();
  m_assignments.clear();
  ApplyTogether([&] {
    for (const std::string& assignment : step.assignments) {
      ApplyAssignment(*this, view, assignment);
      const size_t equals = assignment.find('=');
      RecordAssignment(assignment.substr(0, equals), assignment.substr(equals + 1));
    }
  });
  SetMeasurementSeed(std::nullopt);
  ShowStateInControls();
  SetStatusText("", 0);
}

void MyFrame::OnSaveSettings(wxCommandEvent&) {
  const wxString path = AskFile({_("Save Settings"), kJsonFiles, wxFD_SAVE, "settings.json"});
  if (path.empty()) return;
  if (std::string error = WriteSettings(path.utf8_string()); !error.empty()) {
    ShowFileError(error);
    return;
  }
  ShowFileInTitle(path);
}

std::string MyFrame::WriteSettings(const std::string& path) {
  // What the window's own controls show, as the tool's view records it.
  RecordingView shown;
  shown.sliders = {{LinkedSlider::kMaterialDepth, m_materialDepthSlider->GetValue()},
                   {LinkedSlider::kImagingDepth, m_imagingDepthSlider->GetValue()},
                   {LinkedSlider::kCcdElements, m_ccdElementsSlider->GetValue()},
                   {LinkedSlider::kCcdSpan, m_ccdSpanSlider->GetValue()}};
  shown.spanEnabled = m_ccdSpanSlider->IsEnabled();
  shown.scanActive = IsScanActive();
  shown.limitNote = m_limitNote;
  const RunRecord record = {m_assignments, LastMeasurementSeed(), m_octType == 0 && !IsScanActive(),
                            g_canvas->View()};
  std::ostringstream json;
  WriteStateJson(json, *this, shown, record);
  return WriteFileWhole(path, json.str());
}

// The page's address is the configured one's (TOMOVEIL_PAGE_URL) up to any fragment of its own.
void MyFrame::OnCopyLink(wxCommandEvent&) {
  const char* configured = std::getenv("TOMOVEIL_PAGE_URL");
  std::string page = configured && *configured ? configured : kDefaultPageAddress;
  page = page.substr(0, page.find('#'));
  const std::string link =
      page + PageFragment(LastMeasurementSeed(), m_assignments, g_canvas->View());
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(link)));
  wxTheClipboard->Close();
}

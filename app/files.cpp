// The File menu's settings: the state read from and written to the tool's files.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/translation.h>

#include <sstream>

#include "app/canvas.h"
#include "app/frame.h"
#include "io/file_access.h"
#include "io/preset.h"
#include "io/state_json.h"
#include "sim/number_text.h"
#include "sim/random.h"

namespace {
const char kSettingsFiles[] =
    wxTRANSLATE("Settings (*.json, *.txt)|*.json;*.txt;*.JSON;*.TXT|All files|*");
const char kJsonFiles[] = "JSON (*.json)|*.json;*.JSON";

// The extension of the filter chosen ("*.png" gives ".png"), "" for a filter of any name.
wxString FilterExtension(const wxString& wildcard, int filter) {
  const wxArrayString parts = wxSplit(wildcard, '|');
  const size_t pattern = 2 * static_cast<size_t>(filter) + 1;
  if (pattern >= parts.size()) return "";
  const wxString first = parts[pattern].BeforeFirst(';');
  return first.StartsWith("*.") ? first.Mid(1) : "";
}

wxString AskWithDialog(wxWindow* parent, const FileQuestion& question, wxString& folder) {
  wxFileDialog dialog(parent, question.title, folder, question.name, question.wildcard,
                      question.style);
  if (dialog.ShowModal() != wxID_OK) return "";
  wxString path = dialog.GetPath();
  // The folder of the file chosen, which a name typed with its folder may not have shown.
  folder = wxFileName(path).GetPath();
  // A name typed without its extension takes the chosen filter's, which says the file's type.
  const wxString extension = FilterExtension(question.wildcard, dialog.GetFilterIndex());
  if ((question.style & wxFD_SAVE) && !extension.empty() && !path.Lower().EndsWith(extension)) {
    path += extension;
  }
  return path;
}
}  // namespace

wxString MyFrame::AskFile(const FileQuestion& question) {
  if (m_askFile) return m_askFile(question);
  return AskWithDialog(this, question, m_lastFolder);
}

void MyFrame::ShowFileError(const wxString& reason) {
  wxMessageDialog dialog(this, reason, "Tomoveil", wxOK | wxICON_ERROR);
  dialog.ShowModal();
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
  if (path.empty()) return;
  const std::string file = path.utf8_string();
  std::string text;
  if (std::string error = ReadTextFile(file, kLargestPresetFile, text); !error.empty()) {
    ShowFileError(error);
    return;
  }
  Preset preset;
  if (const std::optional<PresetError> error = ReadPreset(text, preset)) {
    ShowFileError(file + ":" + IntegerText(error->line) + ": " + error->message);
    return;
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
    return;
  }

  // As the tool computes it: the defaults, then each setting in order, on the file's seed.
  SimulationView& view = *this;
  SetMeasurementSeed(preset.seed ? *preset.seed : CalendarSeed());
  RestoreDefaults();
  m_assignments.clear();
  ApplyTogether([&] {
    for (const PresetAssignment& line : preset.assignments) {
      ApplyAssignment(*this, view, line.assignment);
      RecordAssignment(line.assignment.name, line.assignment.text);
    }
  });
  SetMeasurementSeed(std::nullopt);
  ShowStateInControls();
  g_canvas->FollowData();
  SetStatusText("", 0);
}

void MyFrame::OnSaveSettings(wxCommandEvent&) {
  const wxString path =
      AskFile({_("Save Settings"), kJsonFiles, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, "settings.json"});
  if (path.empty()) return;
  if (std::string error = WriteSettings(path.utf8_string()); !error.empty()) ShowFileError(error);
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
  const RunRecord record = {m_assignments, LastMeasurementSeed(),
                            m_octType == 0 && !IsScanActive()};
  std::ostringstream json;
  WriteStateJson(json, *this, shown, record);
  return WriteFileWhole(path, json.str());
}

#include "app/lessons.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/frame.h"
#include "app/language_menu.h"
#include "io/lesson.h"
#include "io/preset.h"

namespace {

// The file's own words for the window's language, else the catalogue's translation.
wxString Shown(const LessonText& text) {
  if (const std::string* written = WrittenText(text, WindowLanguage())) {
    return wxString::FromUTF8(*written);
  }
  return wxGetTranslation(wxString::FromUTF8(text.text));
}

// A lesson's texts in a window of their own, which stays open while the class works the
// controls; its static texts reach assistive technology as they read.
class LessonWindow : public wxDialog {
 public:
  explicit LessonWindow(wxFrame* frame)
      : wxDialog(frame, wxID_ANY, _("Lesson"), wxDefaultPosition, wxDefaultSize,
                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "lesson") {
    auto* column = new wxBoxSizer(wxVERTICAL);
    const auto add = [&](const wxString& text, float size, bool bold) {
      auto* label = new wxStaticText(this, wxID_ANY, text);
      column->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 16);
      m_labels.push_back({label, size, bold});
    };
    add("", 1.4f, true);
    for (const wxString& heading : {_("What to do"), _("What to watch"), _("Question")}) {
      add(heading, 1, true);
      add("", 1, false);
    }
    column->Add(CreateStdDialogButtonSizer(wxCLOSE), 0, wxALL | wxALIGN_RIGHT, 16);
    SetSizer(column);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, wxID_CLOSE);
    TakeShortcuts(frame);
  }

  void Show(const LessonTexts& texts, double scale) {
    const wxString title = Shown(texts.title);
    SetTitle(_("Lesson") + L" \u2013 " + title);
    const std::vector<wxString> words = {title,
                                         _("What to do"),
                                         Shown(texts.task),
                                         _("What to watch"),
                                         Shown(texts.watch),
                                         _("Question"),
                                         Shown(texts.question)};
    for (size_t i = 0; i < m_labels.size(); ++i) m_labels[i].words = words[i];
    Scale(scale);
    // The class goes on working the controls of the main window.
    ShowWithoutActivating();
  }

  // The texts at the graphs' text size, a quarter larger for a class to read from afar, each
  // wrapped to a line of a dozen words or so.
  void Scale(double scale) {
    const wxFont base =
        wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Scaled(static_cast<float>(scale) * 1.25f);
    const int width = std::min(base.GetPixelSize().GetHeight() * 32,
                               wxSystemSettings::GetMetric(wxSYS_SCREEN_X) * 3 / 4);
    for (const Label& label : m_labels) {
      wxFont font = base.Scaled(label.size);
      if (label.bold) font.MakeBold();
      label.text->SetFont(font);
      label.text->SetLabel(label.words);
      label.text->Wrap(width);
    }
    Fit();
    // GTK measures the texts in their new font once it has restyled them.
    CallAfter([this] {
      for (const Label& label : m_labels) label.text->InvalidateBestSize();
      Fit();
    });
  }

 private:
  // The menus' shortcuts (Ctrl+Q, Ctrl+Z, F11 ...) act from here as from the main window.
  void TakeShortcuts(wxFrame* frame) {
    std::function<void(wxMenu*)> take = [&](wxMenu* menu) {
      for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->GetSubMenu()) take(item->GetSubMenu());
        if (std::unique_ptr<wxAcceleratorEntry> key{item->GetAccel()}) {
          m_shortcuts.emplace_back(key->GetFlags(), key->GetKeyCode(), item->GetId());
        }
      }
    };
    for (size_t m = 0; m < frame->GetMenuBar()->GetMenuCount(); ++m) {
      take(frame->GetMenuBar()->GetMenu(m));
    }
    Bind(wxEVT_CHAR_HOOK, [this, frame](wxKeyEvent& event) {
      for (const wxAcceleratorEntry& key : m_shortcuts) {
        if (key.GetKeyCode() == event.GetKeyCode() && key.GetFlags() == event.GetModifiers()) {
          wxCommandEvent command(wxEVT_MENU, key.GetCommand());
          command.SetEventObject(frame);
          frame->ProcessWindowEvent(command);
          return;
        }
      }
      event.Skip();
    });
  }

  struct Label {
    wxStaticText* text;
    float size;  // to the base font
    bool bold;
    wxString words = "";
  };
  std::vector<Label> m_labels;
  std::vector<wxAcceleratorEntry> m_shortcuts;
};

// Gone with the frame it belongs to.
wxWeakRef<LessonWindow>& TheLessonWindow() {
  static wxWeakRef<LessonWindow> window;
  return window;
}

}  // namespace

wxMenu* MakeLessonsMenu(wxFrame* frame) {
  auto* menu = new wxMenu;
  auto* myFrame = static_cast<MyFrame*>(frame);
  const int open = wxWindow::NewControlId();
  menu->Append(open, _(L"&Open Lesson\u2026"));
  frame->Bind(
      wxEVT_MENU, [myFrame](wxCommandEvent&) { myFrame->AskAndOpenLesson(); }, open);
  menu->AppendSeparator();
  for (const ShippedLesson& lesson : ShippedLessons()) {
    Preset preset;
    if (ReadPreset(lesson.text, preset) || !preset.lesson) continue;  // the tests see to it
    const int id = wxWindow::NewControlId();
    // A title is no mnemonic: "&" stands for itself.
    wxString title = Shown(preset.lesson->title);
    title.Replace("&", "&&");
    menu->Append(id, title);
    frame->Bind(
        wxEVT_MENU,
        [myFrame, &lesson](wxCommandEvent&) {
          myFrame->OpenSettingsText(lesson.text,
                                    wxString::FromUTF8(lesson.name) + kLessonExtension);
        },
        id);
  }
  return menu;
}

void ShowLesson(wxFrame* frame, const LessonTexts& texts, double textScale) {
  wxWeakRef<LessonWindow>& window = TheLessonWindow();
  if (!window) window = new LessonWindow(frame);
  window->Show(texts, textScale);
}

void ScaleLesson(double textScale) {
  if (LessonWindow* window = TheLessonWindow().get()) window->Scale(textScale);
}

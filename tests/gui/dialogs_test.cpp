// The "Help" and "About" windows, opened from the menu and closed with their button.
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/generic/aboutdlgg.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/translation.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/canvas.h"
#include "io/program_texts.h"
#include "sim/translatable.h"
#include "tests/gui/harness.h"
#include "tests/tool/tool_run.h"

// The message dialog is GTK's own, outside the toolkit's window tree; these few GTK calls read
// it without needing the GTK development headers.
extern "C" {
// The members must keep GLib's order of data, next and prev, because FindGtkWindow walks lists
// that the library has built.
struct GList {
  void* data;
  GList* next;
  GList* prev;
};
GList* gtk_window_list_toplevels();
void g_list_free(GList* list);
const char* gtk_window_get_title(void* window);
int gtk_widget_get_visible(void* widget);
// Takes pairs of a property name and an address, ended by a null pointer. A string property comes
// back as a copy that the caller releases with g_free.
void g_object_get(void* object, const char* property, ...);
void g_free(void* memory);
// GLib's type numbers are as wide as size_t, which unsigned long matches on 64-bit Linux. With C
// linkage the linker does not check these signatures, so they have to agree with the library by
// hand.
unsigned long gtk_button_get_type();
unsigned long gtk_container_get_type();
int g_type_check_instance_is_a(void* instance, unsigned long type);
void gtk_container_forall(void* container, void (*callback)(void*, void*), void* data);
void gtk_button_clicked(void* button);
}

namespace {
// Returns the first visible top-level window whose whole title matches, or null if there is none
// yet, which WhenShown takes as a reason to keep polling. A window may have no title, so the
// pointer is tested before it is compared.
void* FindGtkWindow(const std::string& title) {
  GList* windows = gtk_window_list_toplevels();
  void* found = nullptr;
  for (GList* node = windows; node && !found; node = node->next) {
    const char* text = gtk_window_get_title(node->data);
    if (text && title == text && gtk_widget_get_visible(node->data)) found = node->data;
  }
  // This frees the list's nodes only. The windows belong to GTK, so the one found can still be
  // used.
  g_list_free(windows);
  return found;
}

// Has the shape of a GTK callback, so it can hand itself to gtk_container_forall and walk down the
// widget tree; the untyped second argument is the vector being filled. The button test has to come
// first, because a GTK 3 button is itself a container and would otherwise be searched instead of
// counted.
void CollectButtons(void* widget, void* buttons) {
  if (g_type_check_instance_is_a(widget, gtk_button_get_type())) {
    static_cast<std::vector<void*>*>(buttons)->push_back(widget);
  } else if (g_type_check_instance_is_a(widget, gtk_container_get_type())) {
    gtk_container_forall(widget, CollectButtons, buttons);
  }
}

// Calls look(window) from within the dialog's own modal loop once the window is up; look must
// close it. Polls every 50 ms, because the dialog runs a loop of its own.
template <class Find, class Look>
void WhenShown(wxTimer& probe, Find find, Look look) {
  // The functions are captured by copy because WhenShown returns long before the timer fires. The
  // timer is captured by reference, so the caller must keep it alive until the window has been
  // handled.
  probe.Bind(wxEVT_TIMER, [find, look, &probe](wxTimerEvent&) {
    if (auto window = find()) {
      // Stopped before look runs, so that a later tick cannot handle the same window a second
      // time.
      probe.Stop();
      look(window);
    }
  });
  probe.Start(50);
}

// Walks the children depth first and records each text before going deeper, so the order of the
// list is the order in the window tree and a test may address the texts by index. Links are marked
// with a "link " prefix to tell them from labels. The starting window itself is not examined.
void CollectTexts(wxWindow* window, std::vector<std::string>& texts, int& buttons) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child)) {
      texts.push_back(label->GetLabel().utf8_string());
    } else if (auto* link = dynamic_cast<wxHyperlinkCtrl*>(child)) {
      texts.push_back("link " + link->GetURL().ToStdString());
    } else if (dynamic_cast<wxButton*>(child)) {
      ++buttons;
    }
    CollectTexts(child, texts, buttons);
  }
}

// What a GTK message dialog of that title showed while `act` ran: its text and buttons. The
// dialog is closed with its first button.
struct MessageShown {
  std::string text;
  std::string secondary;
  size_t buttons = 0;
};

MessageShown MessageWhile(const char* title, const std::function<void()>& act) {
  MessageShown shown;
  wxTimer probe;
  WhenShown(
      probe, [title] { return FindGtkWindow(title); },
      [&shown](void* dialog) {
        char* message = nullptr;
        g_object_get(dialog, "text", &message, nullptr);
        shown.text = message ? message : "";
        g_free(message);
        char* secondary = nullptr;
        g_object_get(dialog, "secondary-text", &secondary, nullptr);
        shown.secondary = secondary ? secondary : "";
        g_free(secondary);
        std::vector<void*> found;
        gtk_container_forall(dialog, CollectButtons, &found);
        shown.buttons = found.size();
        if (!found.empty()) gtk_button_clicked(found.front());
      });
  act();
  // A dialog opened by a key comes up only once the key has arrived.
  PumpUntil([&shown] { return !shown.text.empty(); }, 5000);
  return shown;
}
}  // namespace

TEST_F(MainWindow, HelpShowsTheInstructionsWithOneButtonEveryTimeFromTheMenuAndOnF1) {
  wxUIActionSimulator input;
  Click(input, ScreenCentre(g_canvas), [] { return g_canvas->HasFocus(); });
  const std::string title = wxGetTranslation(kInstructionsTitle).utf8_string();
  for (int time = 1; time <= 2; ++time) {
    const MessageShown help = MessageWhile(title.c_str(), [&] {
      if (time == 1) {
        m_frame->ProcessCommand(ID_HELP);  // returns once the dialog is dismissed
      } else {
        input.Char(WXK_F1);
      }
    });
    // The program's instructions, then after an empty line the paragraph on the model's numbers.
    EXPECT_EQ(help.text, HelpText(Translate)) << "time " << time;
    EXPECT_NE(help.text.find("The model's numbers and a textbook's"), std::string::npos)
        << help.text;
    EXPECT_NE(help.text.find("(2 ln 2/π)·λ0²/(n·Δλ)"), std::string::npos) << help.text;
    EXPECT_EQ(help.secondary, std::string(kWindowKeys) + "\n" + kReadingKeys) << "time " << time;
    EXPECT_EQ(help.buttons, 1u) << "time " << time;
  }
}

// Every accelerator of the menus is in the help's list of keys.
TEST_F(MainWindow, HelpListsEveryMenuAccelerator) {
  std::vector<std::string> missing;
  wxMenuBar* bar = m_frame->GetMenuBar();
  const std::function<void(wxMenu*)> visit = [&](wxMenu* menu) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->GetSubMenu()) visit(item->GetSubMenu());
      const wxString accelerator = item->GetItemLabel().AfterFirst('\t');
      // "Ctrl+S" must stand alone, not only begin "Ctrl+Shift+S".
      const wxString keys = wxString(kWindowKeys) + " ";
      const bool listed = keys.Contains(accelerator + " ") || keys.Contains(accelerator + "\n") ||
                          keys.Contains(accelerator + ",");
      if (!accelerator.empty() && !listed) {
        missing.push_back(accelerator.ToStdString());
      }
    }
  };
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) visit(bar->GetMenu(i));
  EXPECT_EQ(missing, std::vector<std::string>());
}

TEST_F(MainWindow, AboutIsModalAndShowsNameVersionRightsContactAndWebAddress) {
  std::string title;
  std::vector<std::string> texts;
  int buttons = 0;
  bool modal = false;
  wxTimer probe;
  WhenShown(
      probe,
      []() -> wxWindow* {
        // The main window is in this list too, so the About box is picked by its type, and only
        // once it is shown.
        for (wxWindow* window : wxTopLevelWindows) {
          if (dynamic_cast<wxGenericAboutDialog*>(window) && window->IsShown()) return window;
        }
        return nullptr;
      },
      [&](wxWindow* about) {
        title = about->GetLabel().ToStdString();
        CollectTexts(about, texts, buttons);
        // Read before EndModal, which ends the modal state and lets ProcessCommand return.
        modal = static_cast<wxDialog*>(about)->IsModal();
        static_cast<wxDialog*>(about)->EndModal(wxID_OK);
      });
  m_frame->ProcessCommand(ID_ABOUT);  // returns once the box is closed

  EXPECT_EQ(title, "About Tomoveil");
  EXPECT_TRUE(modal);
  EXPECT_EQ(buttons, 1);
  // Fatal on a mismatch, because the checks below index the four texts directly.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Tomoveil Rev. 17/12/2019");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the text begins with this prefix.
  EXPECT_EQ(texts[1].rfind("\u00a9 2019 ", 0), 0u) << "the rights notice: " << texts[1];
  EXPECT_NE(texts[1].find("GNU GPL, version 3 or later"), std::string::npos) << texts[1];
  EXPECT_EQ(texts[2].rfind("\n", 0), 0u) << "the contact block starts with an empty line";
  EXPECT_NE(texts[2].find("@"), std::string::npos) << "it ends in an e-mail address";
  EXPECT_EQ(texts[3].rfind("link https://", 0), 0u);
}

namespace {
// A folder of its own for the files of one test.
std::string TestFolder() {
  // A writable array and not a literal, because mkdtemp puts the folder's real name over the six X
  // characters. The name is copied into the returned string before the array goes away.
  char folder[] = "/tmp/tomoveil_files_XXXXXX";
  return mkdtemp(folder);
}

void WriteText(const std::string& path, const std::string& text) {
  // The temporary stream is destroyed at the end of the statement, which flushes and closes it, so
  // the file is complete when the function returns.
  std::ofstream(path) << text;
}

}  // namespace

// Ctrl+S and Ctrl+O with the file dialog answered by the test: the window's settings are the
// tool's, and the tool's --from gives back the very JSON the window saved; a decimal comma typed
// into the index field is saved as the point.
TEST_F(MainWindow, SavedSettingsAreReadBackByTheToolAndTheWindowToTheSameState) {
  const std::string folder = TestFolder();
  std::string answer;
  m_frame->m_askFile = [&answer](const FileQuestion&) { return wxString::FromUTF8(answer); };
  wxUIActionSimulator input;
  ShowPageOf(ID_CCD_ELEMENTS);
  Click(input, PointAlong(Find<wxSlider>(ID_CCD_ELEMENTS), 0.3),
        [this] { return m_frame->m_ccdElements != 296; });
  ShowPageOf(ID_REFRACTIVE_INDEX);
  wxTextCtrl* index = Find<wxTextCtrl>(ID_REFRACTIVE_INDEX);
  Click(input, ScreenCentre(index), [index] { return index->HasFocus(); });
  Retype(input, index, "1,4");
  input.Char(WXK_RETURN);
  ASSERT_TRUE(PumpUntil([this] { return m_frame->m_refractiveIndex == 1.4; }));

  const std::string saved = folder + "/lecture.json";
  answer = saved;
  Click(input, ScreenCentre(g_canvas), [] { return g_canvas->HasFocus(); });
  input.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([&saved] { return !ReadFile(saved).empty(); })) << "Ctrl+S saved nothing";
  const std::string json = ReadFile(saved);
  EXPECT_NE(json.find("\"refractiveIndex=1.4\""), std::string::npos) << json.substr(0, 400);
  const ToolRun replay = RunTool("--from " + saved + " --json -");
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(replay.out, json) << "the tool's --from does not give the window's state";

  // Back to the defaults, then the file opened: the same state, controls included.
  m_frame->ProcessCommand(ID_RESET);
  const int elements = m_frame->m_ccdElements;
  answer = saved;
  input.Char('o', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([this] { return m_frame->m_refractiveIndex == 1.4; }));
  EXPECT_NE(m_frame->m_ccdElements, elements);
  EXPECT_EQ(index->GetValue(), "1.4");
  EXPECT_EQ(m_frame->m_ccdElementsSlider->GetValue(), m_frame->m_ccdElements);
  const std::string again = folder + "/again.json";
  answer = again;
  input.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([&again] { return !ReadFile(again).empty(); }));
  EXPECT_EQ(ReadFile(again), json);
}

// A preset that the tool refuses changes nothing and says why, with its line; a place that
// cannot be written says so too.
TEST_F(MainWindow, ARefusedOrUnwritableFileChangesNothingAndSaysWhy) {
  const std::string folder = TestFolder();
  const std::string preset = folder + "/preset.txt";
  WriteText(preset, "# lecture 3\nwavelength=800\nbandwidth=9999\n");
  m_frame->m_askFile = [&preset](const FileQuestion&) { return wxString::FromUTF8(preset); };
  const int recomputes = m_frame->RecomputeCount();
  const std::string refused =
      MessageWhile("Tomoveil", [this] { m_frame->ProcessCommand(ID_OPEN_SETTINGS); }).text;
  EXPECT_NE(refused.find(preset + ":3: bandwidth takes a whole number from 10 to 400"),
            std::string::npos)
      << refused;
  EXPECT_EQ(m_frame->m_wavelength, 650);
  // An unchanged counter shows that the refused file did not even trigger a calculation with the
  // old values.
  EXPECT_EQ(m_frame->RecomputeCount(), recomputes);

  // The folder in the middle of this path is never created, so opening the file for writing fails
  // and the message carries the system's reason.
  const std::string nowhere = folder + "/missing/settings.json";
  m_frame->m_askFile = [&nowhere](const FileQuestion&) { return wxString::FromUTF8(nowhere); };
  const std::string unwritable =
      MessageWhile("Tomoveil", [this] { m_frame->ProcessCommand(ID_SAVE_SETTINGS); }).text;
  EXPECT_EQ(unwritable, nowhere + ": No such file or directory");
}

namespace {
wxImage LoadPng(const std::string& path) {
  // The PNG handler must be registered before an image can be loaded, and the check keeps it from
  // being added twice. wxImage takes ownership of the handler.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return wxImage(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

// The share of pixels of two pictures of one size whose colours differ by more than a little.
double DifferingShare(const wxImage& a, const wxImage& b) {
  // Pictures of different sizes count as wholly different. The early return also keeps the loop,
  // whose length comes from the first picture, inside the second one's data.
  if (a.GetSize() != b.GetSize()) return 1;
  const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
  size_t differing = 0;
  // Steps through the pixels, three bytes of red, green and blue at a time. One channel that is
  // off by more than 8 is enough, and the break keeps a pixel from being counted twice.
  for (size_t i = 0; i < bytes; i += 3) {
    for (size_t c = 0; c < 3; ++c) {
      if (std::abs(a.GetData()[i + c] - b.GetData()[i + c]) > 8) {
        ++differing;
        break;
      }
    }
  }
  return static_cast<double>(differing) / (bytes / 3);
}
}  // namespace

// The figures of the File menu are the tool's pictures and tables of the same state.
TEST_F(MainWindow, SavedFiguresAndExportedDataAreTheToolsOfTheSameState) {
  const std::string folder = TestFolder();
  std::string answer;
  m_frame->m_askFile = [&answer](const FileQuestion&) { return wxString::FromUTF8(answer); };
  FigureChoice choice = {true, 640, 480};
  // Also captured by reference, so the assignment to `choice` further down sets the kind and size
  // of the second figure.
  m_frame->m_askFigure = [&choice](const wxSize&) { return choice; };
  wxUIActionSimulator input;
  ShowPageOf(ID_BANDWIDTH);
  Click(input, PointAlong(Find<wxSlider>(ID_BANDWIDTH), 0.6),
        [this] { return m_frame->m_bandwidth != 100; });
  // This file carries the window's state to the tool: every tool run below starts from it, so both
  // sides draw the same thing.
  const std::string settings = folder + "/state.json";
  answer = settings;
  m_frame->ProcessCommand(ID_SAVE_SETTINGS);
  const std::string from = "--from " + settings + " ";

  Click(input, ScreenCentre(g_canvas), [] { return g_canvas->HasFocus(); });
  const std::string png = folder + "/figure.png";
  answer = png;
  input.Char('s', wxMOD_CONTROL | wxMOD_SHIFT);
  ASSERT_TRUE(PumpUntil([&png] { return !ReadFile(png).empty(); })) << "Ctrl+Shift+S saved no PNG";
  ASSERT_EQ(
      RunTool(from + "--png " + folder + "/tool.png --size 640x480 --background white").status, 0);
  const wxImage window = LoadPng(png);
  EXPECT_EQ(window.GetSize(), wxSize(640, 480));
  // At 640 by 480 there are 307200 pixels, so at most 614 may differ. The PNG is compared by its
  // pixels, the SVG below by its bytes.
  EXPECT_LT(DifferingShare(window, LoadPng(folder + "/tool.png")), 0.002);
  EXPECT_EQ(window.GetRed(5, 5), 255) << "a white background";

  choice = {false, 724, 753};
  answer = folder + "/figure.svg";
  m_frame->ProcessCommand(ID_SAVE_FIGURE);
  ASSERT_EQ(RunTool(from + "--svg " + folder + "/tool.svg --size 724x753").status, 0);
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
  // files.
  EXPECT_TRUE(ReadFile(answer) == ReadFile(folder + "/tool.svg")) << "the SVG is not the tool's";

  answer = folder + "/export.json";
  m_frame->ProcessCommand(ID_EXPORT_DATA);
  EXPECT_TRUE(ReadFile(answer) == ReadFile(settings)) << "the JSON is not the saved settings'";
  // The same command as for export.json: a path ending in .json gets the settings file, while this
  // one becomes a folder of four tables.
  answer = folder + "/tables";
  m_frame->ProcessCommand(ID_EXPORT_DATA);
  ASSERT_EQ(RunTool(from + "--csv " + folder + "/tool_tables").status, 0);
  for (const char* table :
       {"pulse.csv", "spectra.csv", "scatter_actual.csv", "scatter_measured.csv"}) {
    const std::string exported = ReadFile(folder + "/tables/" + table);
    // Without this check two empty results would compare equal and a missing table could pass.
    EXPECT_FALSE(exported.empty()) << table;
    EXPECT_TRUE(exported == ReadFile(folder + "/tool_tables/" + table)) << table;
  }
}

TEST_F(MainWindow, CopyFigurePutsTheCanvasPictureOnTheClipboardAndTextStaysText) {
  wxUIActionSimulator input;
  Click(input, ScreenCentre(g_canvas), [] { return g_canvas->HasFocus(); });
  input.Char('c', wxMOD_CONTROL);
  // Read once the key has had its effect, however long a loaded machine takes to deliver it.
  wxBitmapDataObject copied;
  const auto holdsPicture = [&copied] {
    if (!wxTheClipboard->Open()) return false;
    const bool image = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(copied);
    wxTheClipboard->Close();
    return image;
  };
  ASSERT_TRUE(PumpUntil(holdsPicture)) << "Ctrl+C put no image on the clipboard";
  SceneStyle style = g_canvas->Style();
  const wxSize size = g_canvas->GetClientSize();
  EXPECT_EQ(copied.GetBitmap().GetSize(), size);
  EXPECT_LT(
      DifferingShare(copied.GetBitmap().ConvertToImage(), g_canvas->Picture(size.x, size.y, style)),
      0.001);

  wxTextCtrl* index = Find<wxTextCtrl>(ID_REFRACTIVE_INDEX);
  Click(input, ScreenCentre(index), [index] { return index->HasFocus(); });
  input.Char('a', wxMOD_CONTROL);
  input.Char('c', wxMOD_CONTROL);
  wxTextDataObject text;
  const auto holdsText = [&text] {
    if (!wxTheClipboard->Open()) return false;
    const bool found =
        wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(text);
    wxTheClipboard->Close();
    return found;
  };
  EXPECT_TRUE(PumpUntil(holdsText)) << "Ctrl+C in the field put no text on the clipboard";
  EXPECT_EQ(text.GetText(), "1.0");
}

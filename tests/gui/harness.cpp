#include "tests/gui/harness.h"

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/app.h"
#include "app/canvas.h"

// The condition is tested before the clock, so one that already holds succeeds without handling
// any event.
bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
  wxStopWatch watch;
  while (!done()) {
    if (watch.Time() > milliseconds) return false;
    wxYield();
    wxMilliSleep(5);
  }
  return true;
}

void Pump(int milliseconds) {
  // The condition never holds, so the whole time is spent handling events.
  PumpUntil([] { return false; }, milliseconds);
}

wxPoint ScreenCentre(const wxWindow* window) {
  const wxSize size = window->GetSize();
  return window->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
}

wxPoint PointAlong(const wxSlider* slider, double fraction) {
  const wxSize size = slider->GetSize();
  return slider->ClientToScreen(wxPoint(static_cast<int>(size.x * fraction), size.y / 2));
}

wxString StatusText(int field) {
  return g_frame->GetStatusBar()->GetStatusText(field);
}

void Click(wxUIActionSimulator& input, const wxPoint& point, const std::function<bool()>& done) {
  input.MouseMove(point);
  Pump(50);
  input.MouseClick();
  EXPECT_TRUE(PumpUntil(done)) << "the click had no effect";
}

void Retype(wxUIActionSimulator& input, wxTextCtrl* field, const char* text) {
  // Selects the old text, so that the typing replaces it.
  input.Char('a', wxMOD_CONTROL);
  input.Text(text);
  EXPECT_TRUE(PumpUntil([field, text] { return field->GetValue() == text; })) << text;
}

void MainWindow::SetUp() {
  ASSERT_TRUE(wxTheApp->OnInit());
  m_frame = g_frame;
  ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  Pump(200);
}

void MainWindow::TearDown() {
  // The pointer is null if the test has already called Quit, or if SetUp failed before there was a
  // window.
  if (m_frame) Quit();
}

void MainWindow::ShowPageOf(int id) const {
  // Relies on the control sitting directly on its notebook page; with a panel in between, the cast
  // below would be wrong.
  wxWindow* page = wxWindow::FindWindowById(id, m_frame)->GetParent();
  wxNotebook* notebook = static_cast<wxNotebook*>(page->GetParent());
  notebook->ChangeSelection(notebook->FindPage(page));
  Pump(100);
}

void MainWindow::Quit() {
  m_frame->ProcessCommand(ID_QUIT);
  // Cleared at once because the window is on its way out; the wait then lets its deletion finish
  // before the next test.
  m_frame = nullptr;
  EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }));
}

void MainWindow::ChooseOctType(int type) {
  wxRadioBox* octType = Find<wxRadioBox>(ID_OCT_TYPE);
  octType->SetSelection(type);
  wxCommandEvent event(wxEVT_RADIOBOX, ID_OCT_TYPE);
  event.SetInt(type);
  event.SetEventObject(octType);
  octType->ProcessWindowEvent(event);
}

void MainWindow::StartTimeDomainScan() {
  ChooseOctType(0);
  ASSERT_TRUE(g_canvas->m_tdActive);
  ASSERT_TRUE(PumpUntil([this] { return m_frame->m_tdPoint > 0; }));
}

namespace {
// Any assertion of the toolkit fails the test at hand instead of opening a dialog.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str(), line) << func << ": " << cond << " " << msg;
}
}  // namespace

// The tests run inside the toolkit's main loop, started from a timer as any handler would be, so
// that idle time reaches the window as it does in the program.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();  // listing needs no display
  wxSetAssertHandler(FailOnAssert);
  wxApp::SetInstance(new MyApp);
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->SetExitOnFrameDelete(false);  // each test closes its window
  // Stays a failure if the loop ends before the tests have run.
  int result = 1;
  wxTimer start;
  start.Bind(wxEVT_TIMER, [&result](wxTimerEvent&) {
    result = RUN_ALL_TESTS();
    wxTheApp->ExitMainLoop();
  });
  start.StartOnce(1);
  wxTheApp->MainLoop();
  wxEntryCleanup();
  return result;
}

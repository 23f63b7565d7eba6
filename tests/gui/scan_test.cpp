// The time-domain scan in idle time: running to the end on its own, restarting, and closing.
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/slider.h>
#include <wx/timer.h>

#include <cstdlib>
#include <string>

#include "app/canvas.h"
#include "sim/engine/sums.h"
#include "tests/gui/harness.h"
#include "tests/tool/tool_run.h"

namespace {
const char kScanDone[] = "Time-domain OCT point 1538 of 1538";

// Runs an event loop with no input until the time is up or, checked by the frame's idle handler
// (which runs after the application's in each round), the work is done.
void RunEventLoop(MyFrame* frame, int milliseconds, const std::function<bool()>& done) {
  wxGUIEventLoop loop;
  auto check = [&done, &loop](wxIdleEvent& event) {
    event.Skip();
    if (done()) loop.Exit();
  };
  frame->Bind(wxEVT_IDLE, check);
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
  deadline.StartOnce(milliseconds);
  // wxYield, which the harness pumps with, takes the idle callback down; put it back.
  wxWakeUpIdle();
  loop.Run();
  frame->Unbind(wxEVT_IDLE, check);
}

void SendScroll(wxSlider* slider, int position) {
  slider->SetValue(position);
  wxScrollEvent event(wxEVT_SCROLL_CHANGED, slider->GetId(), position, wxHORIZONTAL);
  event.SetEventObject(slider);
  slider->ProcessWindowEvent(event);
}

// The literal sums make a scan slow enough to be caught half-way. A wider bandwidth (a shorter
// pulse, 96 spectral samples instead of 194) keeps that scan to a few seconds even in a sanitizer
// build on a busy machine, still over many slices and still 1538 points deep.
class SlowScan {
 public:
  SlowScan(Simulation& sim, wxSlider* bandwidth) {
    sim.ChooseSums({SumsPath::kLiteral});
    SendScroll(bandwidth, 200);
  }
};
}  // namespace

TEST_F(MainWindow, TimeDomainScanRunsToTheEndWithNoInputAndThenRests) {
  SlowScan slow(*m_frame, Find<wxSlider>(ID_BANDWIDTH));  // many slices of idle time, not one
  StartTimeDomainScan();
  ASSERT_EQ(m_frame->m_measureCount, 1538);
  RunEventLoop(m_frame, 120000, [] { return !g_canvas->m_tdActive; });
  EXPECT_EQ(StatusText(), kScanDone);
  EXPECT_EQ(m_frame->m_tdPoint, 1538);
  EXPECT_FALSE(g_canvas->m_tdActive);

  // Once the scan is over the program asks for no more idle time: one stray event brings a
  // round or two of idle processing, not a busy loop.
  int idleRounds = 0;
  auto count = [&idleRounds](wxIdleEvent& event) {
    event.Skip();
    ++idleRounds;
  };
  m_frame->Bind(wxEVT_IDLE, count);
  wxWakeUpIdle();
  RunEventLoop(m_frame, 1000, [] { return false; });
  m_frame->Unbind(wxEVT_IDLE, count);
  EXPECT_LT(idleRounds, 50);
  EXPECT_EQ(StatusText(), kScanDone);
}

TEST_F(MainWindow, ParameterChangeRestartsTheScanAndDisplaySwitchesDoNot) {
  SlowScan slow(*m_frame, Find<wxSlider>(ID_BANDWIDTH));
  StartTimeDomainScan();
  ASSERT_LT(m_frame->m_tdPoint, 1538);
  ShowPageOf(ID_NOISE);
  SendScroll(Find<wxSlider>(ID_NOISE), -40);
  EXPECT_EQ(m_frame->m_tdPoint, 0) << "a new parameter starts the scan again";
  EXPECT_TRUE(g_canvas->m_tdActive);

  ASSERT_TRUE(PumpUntil([] { return !g_canvas->m_tdActive; }, 120000));
  EXPECT_EQ(StatusText(), kScanDone);
  for (int id : {ID_SHOW_PULSE, ID_SHOW_MATERIAL, ID_SHOW_MEASUREMENT}) {
    wxCheckBox* box = Find<wxCheckBox>(id);
    box->SetValue(false);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    box->ProcessWindowEvent(event);
    EXPECT_FALSE(g_canvas->m_tdActive) << "display switch " << id << " only repaints";
    EXPECT_EQ(m_frame->m_tdPoint, 1538);
  }
  EXPECT_FALSE(m_frame->m_showPulse || m_frame->m_showMaterial || m_frame->m_showMeasurement);
}

// Under AddressSanitizer any idle work reaching the released curves or canvas is reported.
TEST_F(MainWindow, QuittingDuringAScanStopsItAndClosesTheWindow) {
  SlowScan slow(*m_frame, Find<wxSlider>(ID_BANDWIDTH));
  StartTimeDomainScan();
  ASSERT_TRUE(g_canvas->m_tdActive);
  Quit();
  EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
  Pump(300);
}

// A finished scan leaves nothing of itself once the window goes back to the defaults or to
// spectral-domain: the settings saved then are the state their own assignments give.
TEST_F(MainWindow, SettingsSavedAfterAFinishedScanReplayToTheSameState) {
  char folder[] = "/tmp/tomoveil_scan_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string saved = std::string(folder) + "/after.json";
  m_frame->m_askFile = [&saved](const FileQuestion&) { return wxString::FromUTF8(saved); };
  for (const bool reset : {true, false}) {
    StartTimeDomainScan();
    ASSERT_TRUE(PumpUntil([] { return !g_canvas->m_tdActive; }, 120000));
    ASSERT_EQ(m_frame->m_tdPoint, m_frame->m_measureCount);
    if (reset) {
      m_frame->ProcessCommand(ID_RESET);
    } else {
      ChooseOctType(1);
    }
    m_frame->ProcessCommand(ID_SAVE_SETTINGS);
    const ToolRun replay = RunTool("--from " + saved + " --json -");
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, ReadFile(saved)) << (reset ? "after Reset" : "after spectral-domain");
  }
}

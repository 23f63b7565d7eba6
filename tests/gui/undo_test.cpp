// Edit > Undo and Redo as a person uses them: a drag, a link released and its slider moved, Reset,
// then Ctrl+Z and Ctrl+Shift+Z; each state undone to saves the very bytes saved before.
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/canvas.h"
#include "sim/link_rules.h"
#include "tests/gui/harness.h"
#include "tests/tool/tool_run.h"

namespace {

class Undo : public MainWindow {
 protected:
  // Ctrl+S into a new file of the test's folder; the JSON written.
  std::string Save() {
    const std::string path = m_folder + "/" + std::to_string(++m_saves) + ".json";
    m_frame->m_askFile = [path](const FileQuestion&) { return wxString::FromUTF8(path); };
    m_input.Char('s', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&path] { return !ReadFile(path).empty(); })) << "Ctrl+S saved nothing";
    return ReadFile(path);
  }
  // The key on the canvas, then events pumped until the state has settled.
  void Press(int modifiers) {
    const int recomputed = m_frame->RecomputeCount();
    m_input.Char('z', modifiers);
    PumpUntil([&] { return m_frame->RecomputeCount() != recomputed; }, 3000);
    Pump(100);
  }
  bool Enabled(int id) const { return m_frame->GetMenuBar()->IsEnabled(id); }

  wxUIActionSimulator m_input;
  std::string m_folder = [] {
    char folder[] = "/tmp/tomoveil_undo_XXXXXX";
    return std::string(mkdtemp(folder));
  }();
  int m_saves = 0;
};

TEST_F(Undo, StepsBackThroughADragALinkAndResetToTheBytesSavedBefore) {
  Click(m_input, ScreenCentre(g_canvas), [] { return g_canvas->HasFocus(); });
  EXPECT_FALSE(Enabled(ID_UNDO));
  EXPECT_FALSE(Enabled(ID_REDO));
  std::vector<std::string> saved = {Save()};

  // One drag through many positions is one step.
  ShowPageOf(ID_BANDWIDTH);
  wxSlider* bandwidth = Find<wxSlider>(ID_BANDWIDTH);
  m_input.MouseMove(PointAlong(bandwidth, 0.2));
  Pump(50);
  m_input.MouseDown();
  for (double fraction = 0.2; fraction <= 0.5; fraction += 0.05) {
    m_input.MouseMove(PointAlong(bandwidth, fraction));
    Pump(60);
  }
  m_input.MouseUp();
  ASSERT_TRUE(PumpUntil([this] { return m_frame->m_bandwidth != 100; }));
  Pump(100);
  EXPECT_TRUE(Enabled(ID_UNDO));

  // The span's link released, then its slider clicked: the element count follows the span.
  ShowPageOf(ID_LINK_CCD_SPAN);
  Click(m_input, ScreenCentre(Find<wxToggleButton>(ID_LINK_CCD_SPAN)),
        [this] { return !m_frame->m_linkCcdSpan; });
  Pump(100);
  const int elements = m_frame->m_ccdElements;
  Click(m_input, PointAlong(m_frame->m_ccdSpanSlider, 0.8),
        [&] { return m_frame->m_ccdElements != elements; });
  Pump(100);

  Click(m_input, ScreenCentre(g_canvas), [] { return g_canvas->HasFocus(); });
  saved.push_back(Save());
  m_frame->ProcessCommand(ID_RESET);
  Pump(100);
  ASSERT_EQ(m_frame->m_bandwidth, 100);

  // Reset, the span, the link and the drag undone one by one.
  Press(wxMOD_CONTROL);
  EXPECT_EQ(Save(), saved[1]) << "Reset undone";
  EXPECT_EQ(m_frame->m_ccdSpanSlider->GetValue(), RoundToSlider(m_frame->m_ccdSpan));
  EXPECT_TRUE(m_frame->m_ccdSpanSlider->IsEnabled());
  Press(wxMOD_CONTROL);
  Press(wxMOD_CONTROL);
  EXPECT_TRUE(m_frame->m_linkCcdSpan) << "the link undone";
  EXPECT_NE(m_frame->m_bandwidth, 100);
  EXPECT_FALSE(m_frame->m_ccdSpanSlider->IsEnabled());
  Press(wxMOD_CONTROL);
  EXPECT_EQ(Save(), saved[0]) << "the drag undone in one step";
  EXPECT_FALSE(Enabled(ID_UNDO));
  Press(wxMOD_CONTROL);
  EXPECT_EQ(Save(), saved[0]) << "nothing left to undo";

  // Redone, to the state before Reset.
  for (int step = 0; step < 3; ++step) Press(wxMOD_CONTROL | wxMOD_SHIFT);
  EXPECT_EQ(Save(), saved[1]);
  EXPECT_TRUE(Enabled(ID_REDO));
  // A change now leaves nothing to redo.
  m_frame->ProcessCommand(ID_RESET);
  Pump(100);
  EXPECT_FALSE(Enabled(ID_REDO));
}

}  // namespace

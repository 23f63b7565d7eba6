// View > Hold Curves as a person uses it: the curves held with Ctrl+H stay, dimmer and named in
// the legend, while a slider moves; the saved figure and tables are the tool's with --compare.
#include <wx/slider.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>

#include "app/canvas.h"
#include "tests/gui/harness.h"
#include "tests/tool/tool_run.h"

namespace {

TEST_F(MainWindow, HeldCurvesAreDrawnAndSavedAsTheToolComparesThem) {
  char made[] = "/tmp/tomoveil_compare_XXXXXX";
  const std::string folder = mkdtemp(made);
  std::string answer;
  m_frame->m_askFile = [&answer](const FileQuestion&) { return wxString::FromUTF8(answer); };
  m_frame->m_askFigure = [](const wxSize&) { return FigureChoice{false, 724, 753}; };
  m_frame->ProcessCommand(ID_VIEW_LEGEND);
  wxUIActionSimulator input;
  Click(input, ScreenCentre(g_canvas), [] { return g_canvas->HasFocus(); });
  answer = folder + "/held.json";
  m_frame->ProcessCommand(ID_SAVE_SETTINGS);
  input.Char('h', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([] { return g_canvas->Style().held != nullptr; })) << "Ctrl+H held none";

  ShowPageOf(ID_BANDWIDTH);
  Click(input, PointAlong(Find<wxSlider>(ID_BANDWIDTH), 0.1),
        [this] { return m_frame->m_bandwidth != 100; });
  answer = folder + "/state.json";
  m_frame->ProcessCommand(ID_SAVE_SETTINGS);
  const std::string tool = "--from " + folder + "/state.json --compare " + folder + "/held.json ";

  answer = folder + "/figure.svg";
  m_frame->ProcessCommand(ID_SAVE_FIGURE);
  ASSERT_EQ(RunTool(tool + "--legend --svg " + folder + "/tool.svg --size 724x753").status, 0);
  const std::string svg = ReadFile(answer);
  EXPECT_NE(svg.find("held: Bandwidth (nm) 100"), std::string::npos) << "no held legend";
  EXPECT_TRUE(svg == ReadFile(folder + "/tool.svg")) << "the SVG is not the tool's";

  answer = folder + "/tables";
  m_frame->ProcessCommand(ID_EXPORT_DATA);
  ASSERT_EQ(RunTool(tool + "--csv " + folder + "/tool_tables").status, 0);
  for (const char* table : {"pulse_held.csv", "spectra_held.csv", "scatter_measured_held.csv"}) {
    const std::string exported = ReadFile(folder + "/tables/" + table);
    EXPECT_FALSE(exported.empty()) << table;
    EXPECT_TRUE(exported == ReadFile(folder + "/tool_tables/" + table)) << table;
  }

  // Released, the figure is the plain one again.
  Click(input, ScreenCentre(g_canvas), [] { return g_canvas->HasFocus(); });
  input.Char('h', wxMOD_CONTROL | wxMOD_SHIFT);
  ASSERT_TRUE(PumpUntil([] { return g_canvas->Style().held == nullptr; })) << "not released";
  answer = folder + "/released.svg";
  m_frame->ProcessCommand(ID_SAVE_FIGURE);
  EXPECT_EQ(ReadFile(answer).find("held"), std::string::npos);
}

}  // namespace

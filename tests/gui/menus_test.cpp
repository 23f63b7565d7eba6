// The menus as a user works them: through their mnemonics and accelerators on the keyboard.
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include "app/canvas.h"
#include "sim/controls.h"
#include "sim/recording_view.h"
#include "tests/gui/harness.h"

namespace {
// What every control of the table shows for a state.
std::vector<int> Positions(const Simulation& state) {
  std::vector<int> positions;
  for (const Control& control : Controls()) {
    if (control.kind != ControlKind::kText) positions.push_back(ControlPosition(control, state));
  }
  return positions;
}
}  // namespace

TEST_F(MainWindow, ResetToDefaultsBringsBackTheStartUpStateInOneRecompute) {
  RecordingView view;
  Simulation startUp(view);
  startUp.Recompute();
  // Away from the defaults: a released link and its slider, a switch off, a typed index.
  wxUIActionSimulator input;
  ShowPageOf(ID_LINK_CCD_SPAN);
  wxToggleButton* link = Find<wxToggleButton>(ID_LINK_CCD_SPAN);
  Click(input, ScreenCentre(link), [link] { return !link->GetValue(); });
  Click(input, PointAlong(Find<wxSlider>(ID_CCD_SPAN), 0.8),
        [this] { return m_frame->m_ccdSpan > 180; });
  ShowPageOf(ID_SHOW_PULSE);
  wxCheckBox* pulse = Find<wxCheckBox>(ID_SHOW_PULSE);
  Click(input, ScreenCentre(pulse), [pulse] { return !pulse->GetValue(); });
  ShowPageOf(ID_REFRACTIVE_INDEX);
  wxTextCtrl* index = Find<wxTextCtrl>(ID_REFRACTIVE_INDEX);
  Click(input, ScreenCentre(index), [index] { return index->HasFocus(); });
  Retype(input, index, "1.4");
  input.Char(WXK_RETURN);
  ASSERT_TRUE(PumpUntil([this] { return m_frame->m_refractiveIndex == 1.4; }));
  ASSERT_NE(Positions(*m_frame), Positions(startUp));

  const int recomputes = m_frame->RecomputeCount();
  // The item's key goes in once the menu is open: sent sooner, a loaded machine loses it.
  bool opened = false;
  m_frame->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
    opened = true;
    event.Skip();
  });
  input.Char('i', wxMOD_ALT);  // F&ile
  ASSERT_TRUE(PumpUntil([&opened] { return opened; })) << "Alt+I opened no menu";
  input.Char('r');
  ASSERT_TRUE(PumpUntil([&] { return Positions(*m_frame) == Positions(startUp); }))
      << "File > Reset to Defaults did not reset";
  EXPECT_EQ(m_frame->RecomputeCount(), recomputes + 1);
  EXPECT_EQ(m_frame->m_refractiveIndex, 1.0);
  EXPECT_EQ(m_frame->m_ccdSpan, startUp.m_ccdSpan);
  EXPECT_EQ(m_frame->m_materialCount, startUp.m_materialCount);
  // The controls show it, the span slider disabled again by its link.
  EXPECT_EQ(index->GetValue(), "1.0");
  EXPECT_TRUE(pulse->GetValue());
  EXPECT_TRUE(link->GetValue());
  EXPECT_FALSE(Find<wxSlider>(ID_CCD_SPAN)->IsEnabled());
  EXPECT_EQ(Find<wxSlider>(ID_CCD_SPAN)->GetValue(), 179);
  EXPECT_EQ(Find<wxSlider>(ID_CCD_ELEMENTS)->GetValue(), 296);
  EXPECT_EQ(Find<wxRadioBox>(ID_OCT_TYPE)->GetSelection(), 1);
}

TEST_F(MainWindow, CtrlQQuits) {
  wxUIActionSimulator input;
  Click(input, ScreenCentre(g_canvas), [] { return g_canvas->HasFocus(); });
  input.Char('q', wxMOD_CONTROL);
  EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }));
  m_frame = nullptr;
}

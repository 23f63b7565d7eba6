// The controls as a user works them: the event table, drags, links and the typed index.
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <cmath>
#include <functional>
#include <set>

#include "app/canvas.h"
#include "tests/gui/harness.h"

namespace {
// Rounds to the nearest whole number with halves going up, so 179.4 gives 179 and 179.5 gives 180.
// It lets a fractional field be compared with a slider, which holds whole positions only.
int SliderPosition(double value) {
  return static_cast<int>(std::floor(value + 0.5));
}

}  // namespace

TEST_F(MainWindow, EveryScrollEventOfEverySliderReachesItsHandler) {
  // With the links released every slider's field takes the position as it is.
  for (int id : {ID_LINK_IMAGING_DEPTH, ID_LINK_CCD_ELEMENTS, ID_LINK_CCD_SPAN}) {
    wxToggleButton* toggle = Find<wxToggleButton>(id);
    // SetValue changes the button without sending an event, so the toggle event is built and sent
    // by hand. ProcessWindowEvent runs the handler before it returns, and the links are therefore
    // released before the first slider is tried.
    toggle->SetValue(false);
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
    event.SetEventObject(toggle);
    toggle->ProcessWindowEvent(event);
  }
  // Each entry pairs a slider with a function that reads its field when called, so the value is
  // the one after the event. Returning double lets whole and fractional fields share one table.
  const struct {
    int id;
    std::function<double()> field;
  } sliders[] = {
      {ID_FEATURE_WIDTH, [this] { return m_frame->m_featureWidth; }},
      {ID_FEATURE_SPACING, [this] { return m_frame->m_featureSpacing; }},
      {ID_FEATURE_STRENGTH, [this] { return m_frame->m_featureStrength; }},
      {ID_ATTENUATION, [this] { return m_frame->m_attenuation; }},
      {ID_MATERIAL_DEPTH, [this] { return m_frame->m_materialDepth; }},
      {ID_WAVELENGTH, [this] { return m_frame->m_wavelength; }},
      {ID_BANDWIDTH, [this] { return m_frame->m_bandwidth; }},
      {ID_NOISE, [this] { return m_frame->m_noiseLevel; }},
      {ID_IMAGING_DEPTH, [this] { return m_frame->m_imagingDepth; }},
      {ID_CCD_ELEMENTS, [this] { return m_frame->m_ccdElements; }},
      {ID_CCD_SPAN, [this] { return m_frame->m_ccdSpan; }},
  };
  const wxEventType kinds[] = {
      wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
      wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
      wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
  };
  for (const auto& slider : sliders) {
    wxSlider* control = Find<wxSlider>(slider.id);
    // The position climbs by 2 with each of the nine kinds, from the minimum plus 2 to the minimum
    // plus 18. As no two events of a slider carry the same position, a kind without a handler
    // leaves the previous value in the field and fails the check.
    int position = control->GetMin();
    for (wxEventType kind : kinds) {
      position += 2;  // even, so that the element count keeps it
      wxScrollEvent event(kind, slider.id, position, wxHORIZONTAL);
      event.SetEventObject(control);
      // The slider itself is not moved. The new position travels in the event alone, so the check
      // shows that the event's position reaches the field.
      control->ProcessWindowEvent(event);
      EXPECT_EQ(slider.field(), position) << "slider " << slider.id << ", event " << kind;
    }
  }
}

TEST_F(MainWindow, DraggingTheMaterialDepthThumbRecomputesAtEveryStep) {
  wxSlider* depth = Find<wxSlider>(ID_MATERIAL_DEPTH);
  wxUIActionSimulator input;
  // The pointer is put in place and given time to arrive before the button goes down, so that the
  // press lands on the slider.
  input.MouseMove(PointAlong(depth, 0.2));
  Pump(50);
  input.MouseDown();
  std::set<int> positions;
  for (double fraction = 0.2; fraction <= 0.6; fraction += 0.04) {
    input.MouseMove(PointAlong(depth, fraction));
    Pump(60);
    // A set counts a position once however many steps report it, so merged motions do not inflate
    // the number checked after the drag.
    positions.insert(depth->GetValue());
    // The links have followed at once: imaging depth, then the element count.
    EXPECT_EQ(m_frame->m_materialDepth, depth->GetValue());
    EXPECT_EQ(m_frame->m_imagingDepthSlider->GetValue(), depth->GetValue());
    EXPECT_EQ(m_frame->m_ccdElementsSlider->GetValue(), m_frame->m_ccdElements);
    // The sample count and the axis must change together at each step; a count that ran ahead of
    // the axis would show here, in the middle of the drag.
    EXPECT_EQ(m_frame->m_materialCount, static_cast<int>(m_frame->m_materialAxis.size()));
  }
  input.MouseUp();
  Pump(100);
  // GTK may merge motions that queue up under load, so only some of the steps must show.
  EXPECT_GE(positions.size(), 4u) << "the drag should pass through many positions";
  EXPECT_GT(m_frame->m_materialDepth, 250);
}

TEST_F(MainWindow, BandwidthMovesTheSpanAndThenTheElementCount) {
  ShowPageOf(ID_BANDWIDTH);
  wxUIActionSimulator input;
  // The click at three quarters of the slider must raise the bandwidth above 100. The span follows
  // the bandwidth and the element count follows the span, so both are checked afterwards against
  // lower bounds.
  Click(input, PointAlong(Find<wxSlider>(ID_BANDWIDTH), 0.75),
        [this] { return m_frame->m_bandwidth > 100; });
  EXPECT_EQ(Find<wxSlider>(ID_BANDWIDTH)->GetValue(), m_frame->m_bandwidth);
  EXPECT_GT(m_frame->m_ccdSpan, 179);
  // The linked span can be fractional, so its slider is expected at the rounded position, while
  // the element count is compared as it is.
  EXPECT_EQ(m_frame->m_ccdSpanSlider->GetValue(), SliderPosition(m_frame->m_ccdSpan));
  EXPECT_GT(m_frame->m_ccdElements, 296);
  EXPECT_EQ(m_frame->m_ccdElementsSlider->GetValue(), m_frame->m_ccdElements);
  EXPECT_FALSE(m_frame->m_ccdSpanSlider->IsEnabled());
}

TEST_F(MainWindow, RefractiveIndexIsTakenOnEnterOrLeavingAndARefusedTextIsUndone) {
  wxTextCtrl* field = Find<wxTextCtrl>(ID_REFRACTIVE_INDEX);
  wxUIActionSimulator input;
  Click(input, ScreenCentre(field), [field] { return field->HasFocus(); });
  const int samples = m_frame->m_materialCount;

  Retype(input, field, "1.5");
  Pump(200);
  EXPECT_EQ(m_frame->m_refractiveIndex, 1.0) << "typing alone changes nothing";
  EXPECT_EQ(m_frame->m_materialCount, samples);

  input.Char(WXK_RETURN);
  // The simulated key arrives through the event queue, so the new value is waited for and not read
  // at once.
  EXPECT_TRUE(PumpUntil([this] { return m_frame->m_refractiveIndex == 1.5; }));
  EXPECT_GT(m_frame->m_materialCount, samples);

  const int accepted = m_frame->m_materialCount;
  // Two texts that are not plain numbers and two numbers that are not accepted as an index.
  for (const char* refused : {"1.2x", "abc", "0", "7"}) {
    Retype(input, field, refused);
    input.Char(WXK_RETURN);
    // Retype has already seen the refused text in the field, so the return of "1.5" shows that
    // Enter was handled. Only then does it mean something that the index and the sample count are
    // unchanged.
    EXPECT_TRUE(PumpUntil([field] { return field->GetValue() == "1.5"; })) << refused;
    EXPECT_EQ(m_frame->m_refractiveIndex, 1.5) << refused;
    EXPECT_EQ(m_frame->m_materialCount, accepted) << refused;
  }

  // Leaving the field with Tab takes its text too, and a refused one is put back on leaving.
  Retype(input, field, "2.5");
  input.Char(WXK_TAB);
  EXPECT_TRUE(PumpUntil([this] { return m_frame->m_refractiveIndex == 2.5; }));
  EXPECT_FALSE(field->HasFocus());
  Click(input, ScreenCentre(field), [field] { return field->HasFocus(); });
  // The second dot makes the text invalid although it begins with the accepted number, so a reader
  // that stopped at the first bad character would leave "2.5." standing.
  Retype(input, field, "2.5.");
  input.Char(WXK_TAB);
  EXPECT_TRUE(PumpUntil([field] { return field->GetValue() == "2.5"; }));
  EXPECT_EQ(m_frame->m_refractiveIndex, 2.5);
}

TEST_F(MainWindow, ReleasingTheWavelengthLinkFreesTheSpanSlider) {
  ShowPageOf(ID_LINK_CCD_SPAN);
  wxToggleButton* link = Find<wxToggleButton>(ID_LINK_CCD_SPAN);
  wxSlider* span = Find<wxSlider>(ID_CCD_SPAN);
  // Kept from before the link is released, as the value that pressing the link again must bring
  // back.
  const double linkedSpan = m_frame->m_ccdSpan;
  wxUIActionSimulator input;

  Click(input, ScreenCentre(link), [link] { return !link->GetValue(); });
  EXPECT_FALSE(m_frame->m_linkCcdSpan);
  EXPECT_TRUE(span->IsEnabled());
  EXPECT_EQ(m_frame->m_ccdSpan, linkedSpan) << "releasing the link keeps the span";

  Click(input, PointAlong(span, 0.9), [&] { return m_frame->m_ccdSpan > linkedSpan; });
  // A released slider sets the span directly, so the two agree without rounding.
  EXPECT_EQ(span->GetValue(), m_frame->m_ccdSpan);

  Click(input, ScreenCentre(link), [link] { return link->GetValue(); });
  EXPECT_TRUE(m_frame->m_linkCcdSpan);
  EXPECT_FALSE(span->IsEnabled());
  // The bandwidth has not changed in between, so the linked span comes out as exactly the same
  // double and the slider position chosen by hand is dropped.
  EXPECT_EQ(m_frame->m_ccdSpan, linkedSpan) << "pressing the link applies it at once";
  EXPECT_EQ(span->GetValue(), SliderPosition(linkedSpan));
}

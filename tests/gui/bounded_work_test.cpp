// The work one input costs in the window: recomputes per key press, track click and drag step,
// and the limit on the largest states as the user meets it in the status line.
#include <wx/eventfilter.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "harness.h"

namespace {
struct ScrollRecord {
  wxEventType type;
  int position;
};

// Records every scroll event of one slider as it sets out towards the frame.
class ScrollRecorder : public wxEventFilter {
 public:
  explicit ScrollRecorder(int id) : m_id(id) { wxEvtHandler::AddFilter(this); }
  ~ScrollRecorder() override { wxEvtHandler::RemoveFilter(this); }

  int FilterEvent(wxEvent& event) override {
    const wxScrollEvent* scroll = dynamic_cast<const wxScrollEvent*>(&event);
    if (scroll && event.GetId() == m_id)
      m_events.push_back({event.GetEventType(), scroll->GetPosition()});
    return Event_Skip;
  }

  // Pumps until the input has reached the slider and GTK has sent all it sends for it.
  void Settle() {
    EXPECT_TRUE(PumpUntil([this] { return !m_events.empty(); })) << "no scroll event came";
    size_t seen = 0;
    while (seen != m_events.size()) {
      seen = m_events.size();
      Pump(150);
    }
  }

  // How often the position changes along the events, starting from the slider's position.
  int PositionChanges(int start) const {
    int changes = 0;
    for (const ScrollRecord& event : m_events) {
      changes += event.position != start;
      start = event.position;
    }
    return changes;
  }

  std::string Describe() const {
    std::string text;
    for (const ScrollRecord& event : m_events)
      text += " " + std::to_string(event.type - wxEVT_SCROLL_TOP) + ":" +
              std::to_string(event.position);
    return text;
  }

  std::vector<ScrollRecord> m_events;

 private:
  int m_id;
};

wxPoint PointAlong(const wxSlider* slider, double fraction) {
  const wxSize size = slider->GetSize();
  return slider->ClientToScreen(wxPoint(static_cast<int>(size.x * fraction), size.y / 2));
}

void Focus(wxWindow* control) {
  control->SetFocus();
  EXPECT_TRUE(PumpUntil([control] { return control->HasFocus(); }));
}

// Presses a key on the focused slider and waits until it has moved.
void PressAndWait(wxUIActionSimulator& input, wxSlider* slider, int key) {
  const int before = slider->GetValue();
  input.Char(key);
  EXPECT_TRUE(PumpUntil([slider, before] { return slider->GetValue() != before; }))
      << "key " << key << " left the slider at " << before;
}

std::string LimitText() {
  return g_frame->GetStatusBar()->GetStatusText(1).ToStdString();
}
}  // namespace

TEST_F(MainWindow, AnInputRecomputesOncePerPositionItReaches) {
  enum Gesture { kKey, kTrackClick, kDrag };
  const struct {
    int id;
    Gesture gesture;
    int key;          // for kKey
    double from, to;  // fractions of the slider's width, for clicks and drags
    std::function<double()> field;
  } cases[] = {
      {ID_FEATURE_WIDTH, kKey, WXK_RIGHT, 0, 0, [this] { return m_frame->m_featureWidth; }},
      {ID_FEATURE_WIDTH, kKey, WXK_PAGEDOWN, 0, 0, [this] { return m_frame->m_featureWidth; }},
      {ID_FEATURE_WIDTH, kTrackClick, 0, 0.8, 0.8, [this] { return m_frame->m_featureWidth; }},
      // The drag starts on the thumb, which the click has left under the pointer.
      {ID_FEATURE_WIDTH, kDrag, 0, 0.8, 0.3, [this] { return m_frame->m_featureWidth; }},
      // The material depth moves the linked imaging depth and element sliders too.
      {ID_MATERIAL_DEPTH, kKey, WXK_LEFT, 0, 0, [this] { return m_frame->m_materialDepth; }},
      {ID_MATERIAL_DEPTH, kTrackClick, 0, 0.7, 0.7, [this] { return m_frame->m_materialDepth; }},
      {ID_MATERIAL_DEPTH, kDrag, 0, 0.7, 0.4, [this] { return m_frame->m_materialDepth; }},
  };
  wxUIActionSimulator input;
  for (const auto& step : cases) {
    wxSlider* slider = Find<wxSlider>(step.id);
    const int start = slider->GetValue();
    const int recomputes = m_frame->RecomputeCount();
    ScrollRecorder events(step.id);
    switch (step.gesture) {
      case kKey:
        Focus(slider);
        input.Char(step.key);
        break;
      case kTrackClick:
        input.MouseMove(PointAlong(slider, step.from));
        Pump(50);
        input.MouseClick();
        break;
      case kDrag:
        input.MouseMove(PointAlong(slider, step.from));
        Pump(50);
        input.MouseDown();
        for (int i = 1; i <= 8; ++i) {
          input.MouseMove(PointAlong(slider, step.from + (step.to - step.from) * i / 8));
          Pump(60);
        }
        input.MouseUp();
        break;
    }
    events.Settle();
    const std::string what = "slider " + std::to_string(step.id) + ", gesture " +
                             std::to_string(step.gesture) + ", events" + events.Describe();
    const int changes = events.PositionChanges(start);
    EXPECT_EQ(m_frame->RecomputeCount() - recomputes, changes) << what;
    EXPECT_EQ(slider->GetValue(), step.field()) << what;
    EXPECT_EQ(slider->GetValue(), events.m_events.back().position) << what;
    switch (step.gesture) {
      case kKey:
        EXPECT_EQ(changes, 1) << what;
        ASSERT_GE(events.m_events.size(), 2u) << what;
        EXPECT_EQ(events.m_events[0].position, events.m_events[1].position) << what;
        break;
      case kTrackClick:
        EXPECT_EQ(changes, 1) << what;
        break;
      case kDrag:
        EXPECT_GE(changes, 3) << what;
        EXPECT_EQ(events.m_events[events.m_events.size() - 2].type, wxEVT_SCROLL_THUMBRELEASE)
            << what;
        break;
    }
  }
}

// With its link on, the element count follows from the depth its position sets; with the linked
// default span and n = 1, position 182 gives a depth whose count is 180.
TEST_F(MainWindow, TheLinkedElementSliderCostsOneRecomputeAndShowsTheCountInUse) {
  wxSlider* depth = Find<wxSlider>(ID_MATERIAL_DEPTH);
  wxUIActionSimulator input;
  Focus(depth);
  PressAndWait(input, depth, WXK_HOME);
  while (depth->GetValue() < 153 && !HasFailure()) PressAndWait(input, depth, WXK_RIGHT);
  ASSERT_EQ(m_frame->m_materialDepth, 153);
  wxSlider* elements = Find<wxSlider>(ID_CCD_ELEMENTS);
  ASSERT_EQ(elements->GetValue(), 182);

  ShowPageOf(ID_CCD_ELEMENTS);
  Focus(elements);
  // Each press moves the thumb one up; the reverse link makes the count even and the forward
  // rule may end it 2 below, so the slider comes back to the count in use.
  const double span = m_frame->m_ccdSpan;
  const struct {
    int thumb;
    double depth;
    int recomputes;
  } presses[] = {
      {183, 182 * 3e8 / (span * 2e6), 1},  // stores 182, whose depth gives 180
      {181, 180 * 3e8 / (span * 2e6), 1},  // stores 180, a new depth
      {181, 180 * 3e8 / (span * 2e6), 0},  // stores 180 again: the same depth
  };
  for (const auto& press : presses) {
    const int recomputes = m_frame->RecomputeCount();
    ScrollRecorder events(ID_CCD_ELEMENTS);
    input.Char(WXK_RIGHT);
    events.Settle();
    const std::string what = "events" + events.Describe();
    EXPECT_EQ(events.m_events[0].position, press.thumb) << what;
    EXPECT_EQ(m_frame->RecomputeCount() - recomputes, press.recomputes) << what;
    EXPECT_DOUBLE_EQ(m_frame->m_materialDepth, press.depth) << what;
    EXPECT_EQ(m_frame->m_ccdElements, 180) << what;
    EXPECT_EQ(elements->GetValue(), 180) << what;
    EXPECT_EQ(depth->GetValue(), std::floor(press.depth + 0.5)) << what;
  }
}

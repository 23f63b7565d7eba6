// The work one input costs in the window: recomputes per key press, track click and drag step,
// and the limit on the largest states as the user meets it in the status line.
#include <wx/eventfilter.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/canvas.h"
#include "sim/work_limits.h"
#include "tests/gui/harness.h"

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
  return StatusText(1).ToStdString();
}
}  // namespace

// The window worked through keys, clicks and typing alone.
class BoundedWork : public MainWindow {
 protected:
  // Clicks the control's centre and waits until that has had its effect.
  void ClickOn(wxWindow* control, const std::function<bool()>& done) {
    Click(m_input, ScreenCentre(control), done);
  }
  // Presses a key on the slider, on its page, and waits until it has moved.
  void PressOn(int id, int key) {
    ShowPageOf(id);
    wxSlider* slider = Find<wxSlider>(id);
    Focus(slider);
    PressAndWait(m_input, slider, key);
  }
  // Types the refractive index and Enter, and waits until the index is in use.
  void EnterIndex(const char* text, double index) {
    ShowPageOf(ID_REFRACTIVE_INDEX);
    wxTextCtrl* field = Find<wxTextCtrl>(ID_REFRACTIVE_INDEX);
    ClickOn(field, [field] { return field->HasFocus(); });
    Retype(m_input, field, text);
    m_input.Char(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([this, index] { return m_frame->m_refractiveIndex == index; }, 60000));
  }
  // The deepest material the reverse element link sets: span 10 THz, 2000 elements, n = 1.
  void ReachTheDeepestLinkedDepth() {
    ShowPageOf(ID_LINK_CCD_SPAN);
    ClickOn(Find<wxToggleButton>(ID_LINK_CCD_SPAN), [this] { return !m_frame->m_linkCcdSpan; });
    PressOn(ID_CCD_SPAN, WXK_HOME);
    PressOn(ID_CCD_ELEMENTS, WXK_END);
    EXPECT_TRUE(PumpUntil([this] { return m_frame->m_ccdElements == 2000; }));
  }

  void TimeKeyPresses(const char* where, int id, const std::vector<int>& keys);

  wxUIActionSimulator m_input;
};

TEST_F(BoundedWork, AnInputRecomputesOncePerPositionItReaches) {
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
  wxUIActionSimulator& input = m_input;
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
TEST_F(BoundedWork, TheLinkedElementSliderCostsOneRecomputeAndShowsTheCountInUse) {
  wxSlider* depth = Find<wxSlider>(ID_MATERIAL_DEPTH);
  PressOn(ID_MATERIAL_DEPTH, WXK_HOME);
  while (depth->GetValue() < 153 && !HasFailure()) PressAndWait(m_input, depth, WXK_RIGHT);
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
    m_input.Char(WXK_RIGHT);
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

// The largest depth the reverse element link sets (30000 microns with span 10 THz, M = 184615)
// is still computed as set; a later index of 3 would need 553846 samples, so the depth is held.
TEST_F(BoundedWork, TheStatusLineNamesTheHeldDepthUntilAnInputLeavesTheLimit) {
  ReachTheDeepestLinkedDepth();
  EXPECT_EQ(m_frame->m_ccdSpan, 10);
  EXPECT_DOUBLE_EQ(m_frame->m_materialDepth, 30000);
  EXPECT_EQ(m_frame->m_materialCount, 184615);
  EXPECT_EQ(LimitText(), "") << "the largest setting below the limits is computed in full";

  EnterIndex("3", 3);
  wxSlider* elements = Find<wxSlider>(ID_CCD_ELEMENTS);
  wxSlider* depth = Find<wxSlider>(ID_MATERIAL_DEPTH);
  const auto expectHeld = [&](const char* note, double wavelength) {
    EXPECT_EQ(LimitText(), note);
    EXPECT_EQ(m_frame->m_materialCount, kMostMaterialSamples);
    EXPECT_DOUBLE_EQ(m_frame->m_materialDepth, kMostMaterialSamples * wavelength / 12 / 1000);
    EXPECT_EQ(depth->GetValue(), 2000) << "the depth beyond its slider shows at its end";
    EXPECT_EQ(elements->GetValue(), std::min(m_frame->m_ccdElements, 2000));
  };
  expectHeld("Limit reached: material depth held at 10142 microns (187245 samples)", 650);

  // A key at the limit still costs one recompute, and the note follows the depth held.
  int recomputes = m_frame->RecomputeCount();
  PressOn(ID_WAVELENGTH, WXK_LEFT);
  EXPECT_EQ(m_frame->RecomputeCount() - recomputes, 1);
  expectHeld("Limit reached: material depth held at 10127 microns (187245 samples)", 649);

  // One step down on the material depth slider sets a depth under the limit: the note goes.
  recomputes = m_frame->RecomputeCount();
  PressOn(ID_MATERIAL_DEPTH, WXK_LEFT);
  EXPECT_TRUE(PumpUntil([] { return LimitText().empty(); })) << LimitText();
  EXPECT_EQ(m_frame->RecomputeCount() - recomputes, 1);
  EXPECT_EQ(m_frame->m_materialDepth, 1999);
  EXPECT_EQ(m_frame->m_materialCount, static_cast<int>(std::floor(1999 * 12 * 1000 / 649.0 + 0.5)));
}

namespace {
using Clock = std::chrono::steady_clock;

// When the slider's first scroll event and its changed event set out, when the canvas began to
// paint after them, and when the queue next ran empty (the paint done).
class RepaintTimer : public wxEventFilter {
 public:
  RepaintTimer(int id, wxWindow* canvas) : m_id(id), m_canvas(canvas) {
    wxEvtHandler::AddFilter(this);
  }
  ~RepaintTimer() override { wxEvtHandler::RemoveFilter(this); }

  int FilterEvent(wxEvent& event) override {
    const Clock::time_point now = Clock::now();
    const wxEventType type = event.GetEventType();
    if (event.GetId() == m_id && dynamic_cast<const wxScrollEvent*>(&event)) {
      if (!m_scroll) m_scroll = now;
      if (type == wxEVT_SCROLL_CHANGED && !m_changed) m_changed = now;
    } else if (type == wxEVT_PAINT && event.GetEventObject() == m_canvas && m_changed) {
      if (!m_paint) m_paint = now;
    } else if (type == wxEVT_IDLE && m_paint && !m_painted) {
      m_painted = now;
    }
    return Event_Skip;
  }

  std::optional<Clock::time_point> m_scroll, m_changed, m_paint, m_painted;

 private:
  int m_id;
  wxWindow* m_canvas;
};

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
}  // namespace

// Presses the keys one by one on the slider, each to its finished repaint, and prints the
// medians: from the press, of the recompute, of the paint. Only the recomputes are checked,
// since times depend on the machine.
void BoundedWork::TimeKeyPresses(const char* where, int id, const std::vector<int>& keys) {
  ShowPageOf(id);
  Focus(Find<wxSlider>(id));
  std::vector<double> total, recompute, paint, between, simulator;
  for (size_t press = 0; press < keys.size(); ++press) {
    const int recomputes = m_frame->RecomputeCount();
    RepaintTimer timer(id, g_canvas);
    const Clock::time_point start = Clock::now();
    m_input.Char(keys[press]);
    // The simulator returns once the X server has the key, some 20 ms later, before the window
    // has seen it: the window's time runs from here.
    const Clock::time_point pressed = Clock::now();
    ASSERT_TRUE(PumpUntil([&timer] { return timer.m_painted.has_value(); }, 60000))
        << where << ": no repaint after press " << press;
    EXPECT_EQ(m_frame->RecomputeCount() - recomputes, 1) << where << ", press " << press;
    total.push_back(Milliseconds(pressed, *timer.m_painted));
    recompute.push_back(Milliseconds(*timer.m_scroll, *timer.m_changed));
    paint.push_back(Milliseconds(*timer.m_paint, *timer.m_painted));
    simulator.push_back(Milliseconds(start, pressed));
    between.push_back(Milliseconds(*timer.m_changed, *timer.m_paint));
  }
  std::printf(
      "key press to finished repaint, %s at M %d, N %d: median %.0f ms (recompute %.0f ms, "
      "paint %.0f ms, from the changed event to the paint %.0f ms; the simulator's own press "
      "before it %.0f ms)\n",
      where, m_frame->m_materialCount, m_frame->m_spectrumCount, Median(total), Median(recompute),
      Median(paint), Median(between), Median(simulator));
}

// The slowest state the sliders reach alone: 500 nm, 400 nm, 2000 microns. Each press a new
// depth, so that the sizes change with every step as in a drag.
TEST_F(BoundedWork, AKeyPressAtTheWorstSliderSettingRecomputesOnceAndRepaints) {
  PressOn(ID_WAVELENGTH, WXK_HOME);
  PressOn(ID_BANDWIDTH, WXK_END);
  PressOn(ID_MATERIAL_DEPTH, WXK_END);
  EXPECT_EQ(m_frame->m_materialCount, 16000);
  EXPECT_EQ(m_frame->m_spectrumCount, 9522);
  TimeKeyPresses("material depth down", ID_MATERIAL_DEPTH, std::vector<int>(7, WXK_LEFT));
}

// The largest state the controls reach: the element count held at 160000 as well as the depth.
// A feature width step keeps every size; a wavelength step changes every frequency.
TEST_F(BoundedWork, AKeyPressAtTheLargestStateRecomputesOnceAndRepaints) {
  ReachTheDeepestLinkedDepth();
  EnterIndex("3", 3);
  PressOn(ID_CCD_SPAN, WXK_END);
  EXPECT_EQ(m_frame->m_materialCount, kMostMaterialSamples);
  EXPECT_EQ(m_frame->m_spectrumCount, 160000);
  EXPECT_EQ(LimitText(),
            "Limit reached: material depth held at 10142 microns (187245 samples), CCD elements "
            "held at 160000");
  TimeKeyPresses("feature width right and left", ID_FEATURE_WIDTH,
                 {WXK_RIGHT, WXK_LEFT, WXK_RIGHT, WXK_LEFT, WXK_RIGHT});
  TimeKeyPresses("wavelength down", ID_WAVELENGTH, std::vector<int>(5, WXK_LEFT));
}

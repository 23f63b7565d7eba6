// Runs the real main window in-process under X and pumps its events between the steps of a test.
#pragma once

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

class wxSlider;
class wxTextCtrl;
class wxUIActionSimulator;

#include <functional>

#include "app/frame.h"

// Events are pumped until the condition holds or the time is up; returns the condition.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000);
// Pumps events for the given time.
void Pump(int milliseconds = 100);
// The centre of a window in screen coordinates.
wxPoint ScreenCentre(const wxWindow* window);
// The point at that fraction of the slider's width, halfway up, in screen coordinates.
wxPoint PointAlong(const wxSlider* slider, double fraction);
// A field of the status bar: 0 the scan's progress, 1 the limit note.
wxString StatusText(int field = 0);
// Clicks at the point and waits, under load too, until the click has had its effect.
void Click(wxUIActionSimulator& input, const wxPoint& point, const std::function<bool()>& done);
// Replaces the focused field's text by typing, without pressing Enter.
void Retype(wxUIActionSimulator& input, wxTextCtrl* field, const char* text);

// Each test starts the window as the program does and closes it as a user would.
class MainWindow : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  template <class Control>
  Control* Find(int id) const {
    Control* control = dynamic_cast<Control*>(wxWindow::FindWindowById(id, m_frame));
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
  }
  // Shows the notebook page holding the control, as clicking its tab would.
  void ShowPageOf(int id) const;
  // Picks the menu command and closes the window; the frame is gone afterwards.
  void Quit();
  // Chooses the OCT type in its radio box as a click would: 0 time-domain, 1 spectral-domain.
  void ChooseOctType(int type);
  // Switches to time-domain OCT and waits until the scan has computed some points.
  void StartTimeDomainScan();

  MyFrame* m_frame = nullptr;
};

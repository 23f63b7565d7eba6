// The window as it stands after start-up: frame, menus, splitter, pages, controls, status bar.
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "app/canvas.h"
#include "sim/controls.h"
#include "tests/gui/harness.h"
#include "tests/io/scratch_table.h"

namespace {
// Writes out only departures from the usual placing, so ordinary entries stay short. A border of 5
// on all four sides with no stretching gives just " border 5"; the same item with wxEXPAND gives "
// border 5 stretched".
std::string Layout(const wxSizerItem& item) {
  std::string flags = " border " + std::to_string(item.GetBorder());
  // wxALL is four side bits together, so the masked value must equal it; a plain non-zero test
  // would pass an item with a border on one side only.
  if ((item.GetFlag() & wxALL) != wxALL) flags += " not all sides";
  // Proportion stretches an item along the sizer's direction and wxEXPAND across it; either one
  // gets the same word.
  if (item.GetProportion() != 0 || (item.GetFlag() & wxEXPAND)) flags += " stretched";
  if (item.GetFlag() & wxALIGN_CENTER_HORIZONTAL) flags += " centred";
  return flags;
}

// Turns a control's type, id, value and range into one line by trying the known classes in turn.
// The ids come out as numbers, so the tables below also fail when an id changes its value.
std::string DescribeControl(wxWindow* window) {
  const std::string id = std::to_string(window->GetId());
  if (auto* box = dynamic_cast<wxCheckBox*>(window)) {
    return "check " + id + " '" + box->GetLabel().ToStdString() + "' " +
           (box->GetValue() ? "on" : "off");
  }
  if (auto* toggle = dynamic_cast<wxToggleButton*>(window)) {
    return "toggle " + id + " '" + toggle->GetLabel().ToStdString() + "' " +
           (toggle->GetValue() ? "pressed" : "released");
  }
  if (auto* slider = dynamic_cast<wxSlider*>(window)) {
    return "slider " + id + " " + std::to_string(slider->GetMin()) + ".." +
           std::to_string(slider->GetMax()) + " at " + std::to_string(slider->GetValue()) +
           (slider->IsEnabled() ? "" : " disabled");
  }
  // Reads choices 0 and 1 directly, so the box must have at least two.
  if (auto* radio = dynamic_cast<wxRadioBox*>(window)) {
    return "radio " + id + " '" + radio->GetLabel().ToStdString() + "' '" +
           radio->GetString(0).ToStdString() + "' '" + radio->GetString(1).ToStdString() + "' on " +
           std::to_string(radio->GetSelection()) + " of " +
           std::to_string(radio->GetColumnCount()) + " columns";
  }
  if (auto* field = dynamic_cast<wxTextCtrl*>(window)) {
    // Without wxTE_PROCESS_ENTER a field raises no wxEVT_TEXT_ENTER, so losing the flag changes
    // the line.
    return "field " + id + " '" + field->GetValue().ToStdString() + "'" +
           (field->HasFlag(wxTE_PROCESS_ENTER) ? " enter" : "");
  }
  if (auto* label = dynamic_cast<wxStaticText*>(window)) {
    return "label '" + label->GetLabel().ToStdString() + "'";
  }
  // A control of another class still yields a line, and its class name then shows in the failed
  // comparison.
  return "unknown " + wxString(window->GetClassInfo()->GetClassName()).ToStdString();
}

// One line per sizer item, in order; nested sizers are indented under their own line.
void Describe(wxSizer* sizer, const std::string& indent, std::vector<std::string>& lines) {
  for (wxSizerItem* item : sizer->GetChildren()) {
    if (item->IsWindow()) {
      lines.push_back(indent + DescribeControl(item->GetWindow()) + Layout(*item));
    } else if (auto* group = dynamic_cast<wxStaticBoxSizer*>(item->GetSizer())) {
      // A static box sizer is itself a box sizer, so it is told apart before the plain row. Its
      // title comes from the sizer, since the box is not an item in the list.
      lines.push_back(indent + "group '" + group->GetStaticBox()->GetLabel().ToStdString() + "'" +
                      Layout(*item));
      // Two more spaces for each level: a label directly on the page starts at the margin, one
      // inside a group starts two spaces in.
      Describe(group, indent + "  ", lines);
    } else {
      lines.push_back(indent + "row" + Layout(*item));
      Describe(item->GetSizer(), indent + "  ", lines);
    }
  }
}

// The page must already have its sizer; the walk starts there and not from the page's child
// windows, so the lines follow the layout order.
std::vector<std::string> DescribePage(wxWindow* page) {
  std::vector<std::string> lines;
  Describe(page->GetSizer(), "", lines);
  return lines;
}

// Entries run left to right and then down. A slider reads as range and position: "1..100 at 5" is
// minimum 1, maximum 100, value 5. The refractive index label and field are indented because they
// sit in the row before them.
const std::vector<std::string> kMaterialPage = {
    "check 6004 'Display material' on border 5",      "row border 0",
    "  label 'Refractive index:' border 5",           "  field 6006 '1.0' enter border 5",
    "label 'Feature width (microns):' border 5",      "slider 6007 1..100 at 5 border 5",
    "label 'Feature spacing factor:' border 5",       "slider 6008 3..100 at 10 border 5",
    "label 'Feature strength (dB):' border 5",        "slider 6009 0..100 at 60 border 5",
    "label 'Material attenuation (dB/mm):' border 5", "slider 6010 0..200 at 40 border 5",
    "label 'Material depth (microns):' border 5",     "slider 6011 100..2000 at 250 border 5",
};

const std::vector<std::string> kPulsePage = {
    "check 6003 'Display pulse' on border 5", "label 'Wavelength (nm):' border 5",
    "slider 6012 500..2000 at 650 border 5",  "label 'Bandwidth (nm):' border 5",
    "slider 6013 10..400 at 100 border 5",
};

// The linked sliders already show what the first recomputation gave them. The toolkit reports
// radio choices without their mnemonic "&".
const std::vector<std::string> kOctPage = {
    "check 6005 'Display OCT measurement' on border 5",
    "radio 6014 'OCT type' 'Time' 'Spectral' on 1 of 2 columns border 5",
    "label 'Measurement noise (dB):' border 5",
    "slider 6015 -100..0 at -60 border 8",
    "group 'Time-Domain OCT' border 3",
    "  label 'Imaging depth (microns):' border 5",
    "  slider 6016 100..2000 at 250 border 5",
    "  toggle 6017 'Link to material depth' pressed border 5 centred",
    "  check " + std::to_string(ID_MORE_CONTROLS) + " 'Scan in real time' off border 5",
    "group 'Spectral OCT' border 3",
    "  label 'CCD array elements:' border 5",
    "  slider 6018 50..2000 at 296 border 5",
    "  toggle 6022 'Link to material depth' pressed border 5 centred",
    "  label 'CCD frequency span (THz):' border 5",
    "  slider 6019 10..800 at 179 disabled border 5",
    "  toggle 6023 'Link to pulse wavelength' pressed border 5 centred",
    "  radio 6020 'Spread over' 'Length' 'Freq' on 0 of 2 columns border 5",
    "  check 6021 'Divide by pulse spectrum' off border 5",
};
}  // namespace

TEST_F(MainWindow, FrameHasItsTitleSizeMenusAndEmptyStatusBar) {
  EXPECT_EQ(m_frame->GetTitle(), "Tomoveil OCT Simulation");
  EXPECT_EQ(m_frame->GetSize(), wxSize(1000, 800));
  EXPECT_EQ(wxTheApp->GetTopWindow(), m_frame);

  // The first menus' items keep their places among the others: Quit ends File, Help opens Help.
  wxMenuBar* bar = m_frame->GetMenuBar();
  const size_t menus = bar->GetMenuCount();
  ASSERT_GE(menus, 2u);
  EXPECT_EQ(bar->GetMenuLabel(0), "F&ile");  // Alt+F is the OCT page's "&Freq"
  EXPECT_EQ(bar->GetMenuLabel(menus - 1), "&Help");
  const wxMenu* file = bar->GetMenu(0);
  EXPECT_EQ(file->FindItemByPosition(file->GetMenuItemCount() - 1)->GetId(), ID_QUIT);
  EXPECT_EQ(bar->FindItem(ID_QUIT)->GetItemLabel().BeforeFirst('\t'), "&Quit");
  EXPECT_EQ(bar->FindItem(ID_HELP)->GetItemLabel().BeforeFirst('\t'), "&Help");
  EXPECT_EQ(bar->FindItem(ID_ABOUT)->GetItemLabel(), "&About");
  EXPECT_EQ(bar->GetMenu(menus - 1)->FindItemByPosition(0)->GetId(), ID_HELP);
  EXPECT_EQ(bar->GetMenu(menus - 1)->FindItemByPosition(1)->GetId(), ID_ABOUT);

  wxStatusBar* status = m_frame->GetStatusBar();
  EXPECT_EQ(status->GetFieldsCount(), 2);
  EXPECT_EQ(status->GetStatusText(0), "");
  EXPECT_EQ(status->GetStatusText(1), "");

  const wxIconBundle& icons = m_frame->GetIcons();
  ASSERT_EQ(icons.GetIconCount(), 3u);
  for (int size : {64, 48, 32}) {
    const wxIcon icon = icons.GetIconOfExactSize(size);
    ASSERT_TRUE(icon.IsOk()) << size;
    EXPECT_TRUE(icon.ConvertToImage().HasAlpha()) << size;
  }
}

TEST_F(MainWindow, SplitterHoldsCanvasAndNotebookWithSashAtNineHundredLessW) {
  auto* splitter = dynamic_cast<wxSplitterWindow*>(m_frame->FindWindow("splitter"));
  ASSERT_NE(splitter, nullptr);
  EXPECT_EQ(splitter->GetWindow1(), g_canvas);
  EXPECT_EQ(g_canvas->GetName(), "MyGLCanvas");
  EXPECT_DOUBLE_EQ(splitter->GetSashGravity(), 0.9);
  const int w = m_frame->ConvertDialogToPixels(wxSize(88, 0)).GetWidth();
  EXPECT_EQ(splitter->GetSashPosition(), 900 - w);

  auto* notebook = dynamic_cast<wxNotebook*>(splitter->GetWindow2());
  ASSERT_NE(notebook, nullptr);
  ASSERT_EQ(notebook->GetPageCount(), 4u);
  EXPECT_EQ(notebook->GetSelection(), 0);
  const char* captions[] = {"Material", "Pulse", "OCT", "Effects"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(notebook->GetPageText(i), captions[i]);
    auto* page = dynamic_cast<wxScrolledWindow*>(notebook->GetPage(i));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), "panel");
    int x = 0, y = 0;
    page->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
  }

  // Sliders and the two "Link to material depth" buttons are W wide.
  for (int id : {ID_FEATURE_WIDTH, ID_BANDWIDTH, ID_NOISE, ID_CCD_SPAN}) {
    EXPECT_EQ(Find<wxSlider>(id)->GetSize().x, w) << id;
  }
  for (int id : {ID_LINK_IMAGING_DEPTH, ID_LINK_CCD_ELEMENTS}) {
    EXPECT_EQ(Find<wxToggleButton>(id)->GetSize().x, w) << id;
  }
}

TEST_F(MainWindow, PagesHoldEveryControlInOrderWithItsStartingValue) {
  // The check box is a child of its page and the page a child of the notebook, so two steps up
  // reach it. The static cast relies on that nesting.
  auto* notebook =
      static_cast<wxNotebook*>(Find<wxWindow>(ID_SHOW_MATERIAL)->GetParent()->GetParent());
  // Whole lists are compared, so a missing, added or reordered control fails just as a wrong value
  // does.
  EXPECT_EQ(DescribePage(notebook->GetPage(0)), kMaterialPage);
  EXPECT_EQ(DescribePage(notebook->GetPage(1)), kPulsePage);
  EXPECT_EQ(DescribePage(notebook->GetPage(2)), kOctPage);
  // Controls in a titled group still belong to the page.
  EXPECT_EQ(Find<wxWindow>(ID_CCD_SPAN)->GetParent(), notebook->GetPage(2));
}

TEST_F(MainWindow, ShrinkingTheWindowScrollsAPageInsteadOfShrinkingIt) {
  m_frame->SetSize(1000, 300);
  // Lets the resize events be handled, so that the sizes read below are the new ones.
  Pump(300);
  wxWindow* page = Find<wxWindow>(ID_SHOW_MEASUREMENT)->GetParent();
  // A virtual size above the client size is what gives the page something to scroll.
  EXPECT_GT(page->GetVirtualSize().y, page->GetClientSize().y);
  EXPECT_EQ(Find<wxSlider>(ID_CCD_SPAN)->GetSize().x,
            m_frame->ConvertDialogToPixels(wxSize(88, 0)).GetWidth());
}

// The positions set at creation and by the first links reach no handler: one would store the
// span slider's rounded 179 in place of the linked span.
TEST_F(MainWindow, StartingPositionsRaiseNoEvents) {
  // Gives any event queued during start-up time to reach its handler before the values are read.
  Pump(300);
  // Compared exactly on purpose: a value that had passed through the slider would be the whole
  // number 179.
  EXPECT_EQ(m_frame->m_ccdSpan, 178.57142857142864);
  EXPECT_EQ(m_frame->m_ccdSpanSlider->GetValue(), 179);
  EXPECT_EQ(m_frame->m_ccdElements, 296);
  EXPECT_EQ(m_frame->m_ccdElementsSlider->GetValue(), 296);
  // Both depths are 250 because the imaging depth starts linked to the material depth.
  EXPECT_EQ(m_frame->m_materialDepth, 250);
  EXPECT_EQ(m_frame->m_imagingDepth, 250);
}

// The window with two controls added to the table on a page of their own, and nothing else
// changed: the table is in place before the window is built.
class WindowWithEffects : public MainWindow {
 protected:
  ScratchControls m_scratch{TableWithEffects()};
};

TEST_F(WindowWithEffects, ANewControlGetsItsPageGroupAndHandlerFromTheTableAlone) {
  auto* notebook =
      static_cast<wxNotebook*>(Find<wxWindow>(ID_SHOW_MATERIAL)->GetParent()->GetParent());
  ASSERT_EQ(notebook->GetPageCount(), 4u);
  EXPECT_EQ(notebook->GetPageText(3), "Effects");
  // The program's own Effects controls come first, the two added last, with the last ids.
  wxWindowList& children = notebook->GetPage(3)->GetChildren();
  const int slider = children[children.size() - 2]->GetId();
  const int check = children[children.size() - 1]->GetId();
  std::vector<std::string> effects = DescribePage(notebook->GetPage(3));
  ASSERT_GE(effects.size(), 4u);
  effects.erase(effects.begin(), effects.end() - 4);
  EXPECT_EQ(effects, (std::vector<std::string>{
                         "group 'Scatterers' border 3", "  label 'Spacing again:' border 5",
                         "  slider " + std::to_string(slider) + " 3..60 at 10 border 5",
                         "check " + std::to_string(check) + " 'Pulse again' on border 5"}));
  EXPECT_EQ(DescribePage(notebook->GetPage(2)), kOctPage);

  // Worked as a person works it: a key on the slider, a click on the check box.
  notebook->ChangeSelection(3);
  // The added controls come below the program's own, which may fill the pane: scrolled to, as a
  // person scrolls down to them.
  auto* page = static_cast<wxScrolledWindow*>(notebook->GetPage(3));
  page->Scroll(0, page->GetVirtualSize().y);
  Pump(50);
  wxSlider* spacing = Find<wxSlider>(slider);
  spacing->SetFocus();
  ASSERT_TRUE(PumpUntil([spacing] { return spacing->HasFocus(); }));
  const int recomputes = m_frame->RecomputeCount();
  wxUIActionSimulator input;
  input.Char(WXK_RIGHT);
  EXPECT_TRUE(PumpUntil([this] { return m_frame->m_featureSpacing == 11; }));
  EXPECT_EQ(m_frame->RecomputeCount(), recomputes + 1);
  wxCheckBox* pulse = Find<wxCheckBox>(check);
  // The page is taller than the panel: reaching the box with the focus scrolls it into view.
  pulse->SetFocus();
  ASSERT_TRUE(PumpUntil([pulse] { return pulse->HasFocus(); }));
  Click(input, ScreenCentre(pulse), [this] { return !m_frame->m_showPulse; });
  EXPECT_EQ(m_frame->RecomputeCount(), recomputes + 1);
}

// The view a settings file or the page's link carries, read and written by io/ for every front
// end.
#include "io/view_settings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "io/page_link.h"
#include "io/preset.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"

namespace {

ViewSettings Lecture() {
  ViewSettings view;
  view.legend = true;
  view.textScale = 1.5;
  view.spectraOverWavelength = true;
  view.held = {"wavelength=800", "refractiveIndex=1,4"};
  // Numbers that no short decimal writes exactly, and a range below zero.
  view.ranges[2] = ViewedRange{1e-5 / 3, 2.0000000000000004e-4, -60.25, 0.1};
  return view;
}

}  // namespace

TEST(ViewSettings, ItemsReadBackToTheSameView) {
  ViewSettings read;
  for (const std::string& item : ViewItems(Lecture())) {
    ASSERT_EQ(item.rfind(kViewPrefix, 0), 0u) << item;
    const size_t eq = item.find('=');
    EXPECT_EQ(ApplyViewItem(item.substr(5, eq - 5), item.substr(eq + 1), read), "") << item;
  }
  EXPECT_EQ(read, Lecture());
  EXPECT_TRUE(ViewItems(ViewSettings()).empty()) << "the defaults add nothing to a link";
  // Curves held at the defaults are not curves not held.
  ViewSettings atDefaults;
  EXPECT_EQ(ApplyViewItem("held", "", atDefaults), "");
  EXPECT_EQ(atDefaults.held, std::vector<std::string>());
  EXPECT_EQ(ViewItems(atDefaults), std::vector<std::string>{"view.held="});
}

TEST(ViewSettings, RefusesWhatNoMenuOrDragGivesAndKeepsTheView) {
  const struct {
    const char* name;
    const char* value;
    const char* error;
  } cases[] = {
      {"legend", "yes", "view.legend takes 0 or 1, not 'yes'"},
      {"spectraOverWavelength", "2", "view.spectraOverWavelength takes 0 or 1, not '2'"},
      {"held", "bandwidth=50;wavelength=99999",
       "wavelength takes a whole number from 500 to 2000, not '99999'"},
      {"held", "bandwidth=50;;wavelength=800", "expected NAME=VALUE, found ''"},
      {"textSize", "3", "view.textSize takes 1, 1.5 or 2, not '3'"},
      {"textSize", "1,5", "view.textSize takes 1, 1.5 or 2, not '1,5'"},
      {"pulseGraph", "1,2,3",
       "view.pulseGraph takes xmin,xmax,ymin,ymax, each lower than the next, not '1,2,3'"},
      {"pulseGraph", "1,2,3,4,5",
       "view.pulseGraph takes xmin,xmax,ymin,ymax, each lower than the next, not '1,2,3,4,5'"},
      {"spectraGraph", "2,1,0,1",
       "view.spectraGraph takes xmin,xmax,ymin,ymax, each lower than the next, not '2,1,0,1'"},
      {"scatterGraph", "0,1,nan,1",
       "view.scatterGraph takes xmin,xmax,ymin,ymax, each lower than the next, not '0,1,nan,1'"},
      {"zoom", "1",
       "unknown view item 'view.zoom' (legend, readouts, textSize, spectraOverWavelength, held, "
       "pulseGraph, spectraGraph, scatterGraph)"},
  };
  for (const auto& c : cases) {
    ViewSettings view = Lecture();
    EXPECT_EQ(ApplyViewItem(c.name, c.value, view), c.error) << c.name << "=" << c.value;
    EXPECT_EQ(view, Lecture()) << c.name << "=" << c.value;
  }
}

// A state's JSON carries the view; read back it is the same view, and a bad item is refused on
// its line, as any other mistake of a file is.
TEST(ViewSettings, TravelsInTheStateJsonAndInPresetLines) {
  RecordingView recording;
  Simulation sim(recording);
  sim.Recompute();
  RunRecord record;
  record.view = Lecture();
  std::ostringstream json;
  WriteStateJson(json, sim, recording, record);
  Preset preset;
  ASSERT_FALSE(ReadPreset(json.str(), preset));
  EXPECT_EQ(preset.view, Lecture());
  // Nothing held is null, read back as nothing held.
  record.view = ViewSettings();
  std::ostringstream plain;
  WriteStateJson(plain, sim, recording, record);
  EXPECT_NE(plain.str().find("\"held\":null"), std::string::npos);
  ASSERT_FALSE(ReadPreset(plain.str(), preset));
  EXPECT_EQ(preset.view, ViewSettings());

  ASSERT_FALSE(ReadPreset("wavelength=800\n", preset));
  EXPECT_FALSE(preset.view) << "lines without view items leave the view as it is";
  ASSERT_FALSE(ReadPreset("view.readouts=1\n", preset));
  ASSERT_TRUE(preset.view);
  EXPECT_TRUE(preset.view->readouts);

  const std::optional<PresetError> bad =
      ReadPreset("{\"seed\": 1,\n\"view\": {\"legend\": true,\n\"textSize\": 4}}", preset);
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->line, 3);
  EXPECT_EQ(bad->message, "view.textSize takes 1, 1.5 or 2, not '4'");
}

// The page decodes each item with decodeURIComponent: what encodeURIComponent keeps stays, the
// rest (& , % and UTF-8, and any '=' but the one after the name) is escaped.
TEST(PageLink, EncodesEachItemAsThePageDoes) {
  ViewSettings view;
  view.readouts = true;
  view.ranges[0] = ViewedRange{-1.5e-14, 2e-14, -0.5, 1};
  EXPECT_EQ(PageFragment(7, {"wavelength=800", "refractiveIndex=1.4"}, view),
            "#seed=7&wavelength=800&refractiveIndex=1.4&view.readouts=1"
            "&view.pulseGraph=-1.5e-14%2C2e-14%2C-0.5%2C1");
  EXPECT_EQ(PageFragment(0, {"a=%&=\xC3\xA9!~*'()_"}, ViewSettings()),
            "#seed=0&a=%25%26%3D%C3%A9!~*'()_");
}

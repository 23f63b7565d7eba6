#include "graph/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "graph/graphs.h"
#include "graph/held_curves.h"
#include "graph/scene_json.h"
#include "graph/scene_notes.h"
#include "graph/scene_words.h"
#include "io/assignment.h"
#include "io/json_reader.h"
#include "io/view_settings.h"
#include "sim/controls.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"

namespace {

struct SceneFixture : testing::Test {
  SceneFixture() {
    sim.SetMeasurementSeed(3);
    sim.Recompute();
  }
  Scene Build(const SceneStyle& style = {}, int width = 724, int height = 753) {
    GraphViews views;
    return BuildScene(sim, views, width, height, style);
  }
  RecordingView view;
  Simulation sim{view};
};

bool Same(const Rgb& a, const Rgb& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::vector<std::u16string> TextsIn(const SceneGraph& graph, const Rgb& colour) {
  std::vector<std::u16string> texts;
  for (const SceneText& t : graph.texts) {
    if (Same(t.colour, colour)) texts.push_back(t.text);
  }
  return texts;
}

using Scenes = SceneFixture;

TEST_F(Scenes, TheStartUpPictureHoldsTheShownCurvesAndTheAxes) {
  sim.SetShowMaterial(0);
  const Scene scene = Build();
  EXPECT_EQ(scene.width, 724);
  EXPECT_TRUE(Same(scene.ground, kScreenPalette.ground));
  ASSERT_EQ(scene.graphs.size(), 3u);
  // Hidden curves are not in the scene; the axes of every graph are.
  const size_t curves[] = {1, 2, 1};
  for (const SceneGraph& g : scene.graphs) {
    SCOPED_TRACE(g.graph);
    const PlotRect rect = GraphRect(g.graph);
    EXPECT_EQ(g.clip.left, rect.left);
    EXPECT_EQ(g.clip.top, rect.top);
    EXPECT_EQ(g.curves.size(), curves[g.graph]);
    EXPECT_EQ(g.curveWidth, 2);
    EXPECT_EQ(g.axisWidth, 1);
    for (const SceneCurve& c : g.curves) {
      EXPECT_FALSE(Same(c.colour, kScreenPalette.material));
      EXPECT_FALSE(c.strips.empty());
    }
    const AxesLayout axes = LayOutAxes(g.graph, AutoRange(g.graph, sim));
    EXPECT_EQ(g.segments.size(), axes.segments.size());
    ASSERT_EQ(g.texts.size(), axes.texts.size()) << "no legend or readouts unless asked";
    for (size_t i = 0; i < axes.texts.size(); ++i) {
      EXPECT_EQ(g.texts[i].text, axes.texts[i].text);
      EXPECT_EQ(g.texts[i].x, axes.texts[i].x);
      EXPECT_EQ(g.texts[i].font, axes.texts[i].size == kTitleText ? Helvetica18 : Helvetica10);
      EXPECT_TRUE(Same(g.texts[i].colour, kScreenPalette.ink));
    }
  }
}

TEST_F(Scenes, TheBScansDepthsRunAsTheMeasuredScattersAxis) {
  // With the negative delays shown the image's rows reach above the surface, numbered as the
  // bottom graph's axis is; without, they start at 0.
  const auto numbers = [this](int negative) {
    sim.SetControl(*FindControl("lateralPositions"), 64);
    sim.SetControl(*FindControl("negativeDelays"), negative);
    sim.SetControl(*FindControl("bScan"), 1);
    sim.RunBScanToEnd();
    const Scene scene = Build();
    const auto b = std::find_if(scene.graphs.begin(), scene.graphs.end(),
                                [](const SceneGraph& g) { return g.graph == kBScanGraph; });
    return b == scene.graphs.end() ? std::vector<std::u16string>() : TextsIn(*b, b->ink);
  };
  const std::vector<std::u16string> surface = numbers(0);
  ASSERT_FALSE(surface.empty());
  EXPECT_EQ(std::count(surface.begin(), surface.end(), u"-100"), 0);
  const std::vector<std::u16string> mirrored = numbers(1);
  EXPECT_EQ(std::count(mirrored.begin(), mirrored.end(), u"-100"), 1);
  EXPECT_EQ(std::count(mirrored.begin(), mirrored.end(), u"200"), 1);
}

TEST_F(Scenes, NoGraphBeforeTheFirstRecompute) {
  RecordingView fresh;
  Simulation empty(fresh);
  GraphViews views;
  EXPECT_TRUE(BuildScene(empty, views, 100, 100).graphs.empty());
}

TEST_F(Scenes, TheLegendNamesTheShownCurvesInTheirColours) {
  struct Case {
    bool showMaterial;
    std::vector<std::vector<std::u16string>> names;
  };
  const Case cases[] = {
      {true,
       {{u"pulse"},
        {u"pulse spectrum", u"scatter spectrum", u"interference spectrum"},
        {u"actual scatter", u"measured scatter"}}},
      {false, {{u"pulse"}, {u"pulse spectrum", u"interference spectrum"}, {u"measured scatter"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.showMaterial);
    sim.SetShowMaterial(c.showMaterial);
    SceneStyle style;
    style.palette = kPrintPalette;
    style.legend = true;
    const Scene scene = Build(style);
    const Scene plain = Build();
    for (const SceneGraph& g : scene.graphs) {
      std::vector<std::u16string> named;
      for (const SceneText& t : g.texts) {
        if (Same(t.colour, kPrintPalette.ink)) continue;
        named.push_back(t.text);
        // On one line above the plot, below the title, the last name ending at the plot's right.
        EXPECT_GE(t.y - 3 / 753.0, g.clip.top);
        EXPECT_LT(t.y + 11 / 753.0, g.texts.front().y);
        EXPECT_EQ(t.y, g.texts.back().y);
        EXPECT_LE(t.x + TextWidth(kSmallText, t.text) / 724.0, g.clip.right + 1e-12);
      }
      EXPECT_EQ(named, c.names[g.graph]);
      const SceneText& last = g.texts.back();
      EXPECT_NEAR(last.x + TextWidth(kSmallText, last.text) / 724.0, g.clip.right, 1e-12);
      // The plot gives up the strip's height, and nothing covers its curves.
      const PlotRect& before = plain.graphs[g.graph].clip;
      EXPECT_NEAR(before.top - g.clip.top, (14 + 2) / 753.0, 1e-12);
      EXPECT_EQ(g.clip.bottom, before.bottom);
      for (const SceneCurve& curve : g.curves) {
        bool hasName = false;
        for (const SceneText& t : g.texts) hasName = hasName || Same(t.colour, curve.colour);
        EXPECT_TRUE(hasName);
      }
    }
  }
}

TEST_F(Scenes, ReadoutsShowTheCountsInUse) {
  sim.SetCcdElements(2000);
  sim.SetWavelength(500);
  ASSERT_NE(sim.m_ccdElements, 2000);
  SceneStyle style;
  style.readouts = true;
  const Scene scene = Build(style);
  const std::vector<std::u16string> spectra = Readouts(kSpectraGraph, sim);
  ASSERT_EQ(spectra.size(), 2u);
  const std::string elements = std::to_string(sim.m_ccdElements);
  EXPECT_EQ(spectra[0], u"CCD elements in use " + FromUtf8(elements));
  EXPECT_NE(spectra[1].find(u"CCD span in use "), std::u16string::npos);
  const std::vector<std::u16string> scatter = Readouts(kScatterGraph, sim);
  ASSERT_EQ(scatter.size(), 3u);
  EXPECT_EQ(scatter[0].rfind(u"axial resolution ", 0), 0u) << ToUtf8(scatter[0]);
  EXPECT_EQ(scatter[1].rfind(u"depth step 0.125 microns", 0), 0u) << ToUtf8(scatter[1]);
  // Drawn in the ink, in their graphs, after the axes.
  for (const SceneGraph& g : scene.graphs) {
    const std::vector<std::u16string> lines = Readouts(g.graph, sim);
    const std::vector<std::u16string> drawn = TextsIn(g, kScreenPalette.ink);
    ASSERT_GE(drawn.size(), lines.size());
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), drawn.end() - lines.size()));
  }
  // A time-domain scan has no CCD to report.
  sim.SetOctType(0);
  EXPECT_TRUE(Readouts(kSpectraGraph, sim).empty());
}

// The notes flow into lines no wider than the strip: as many entries on a line as fit, an entry
// too wide broken at its spaces onto lines of its own, the readouts from a line of their own, and
// no word lost or reordered.
TEST_F(Scenes, NotesFlowIntoTheStripsWidth) {
  SceneStyle style;
  style.legend = true;
  style.readouts = true;
  const TextFrame frame{724, 753, 1, 2};
  const auto joined = [](const std::vector<std::u16string>& texts) {
    std::u16string all;
    for (const std::u16string& t : texts) all += (all.empty() ? u"" : u" ") + t;
    return all;
  };
  for (double width : {90.0, 160.0, 290.0, 650.0, 2000.0}) {
    for (GraphId graph : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
      SCOPED_TRACE(testing::Message() << width << " px, graph " << graph);
      const NoteLines lines = FlowNotes(NotesOf(graph, sim, style), frame, width);
      std::vector<std::u16string> names, readouts, wanted;
      bool inReadouts = false;
      for (const std::vector<Note>& line : lines) {
        ASSERT_FALSE(line.empty());
        double used = 0;
        for (const Note& note : line) {
          const bool readout = Same(note.colour, kScreenPalette.ink);
          // A line is all legend or all readouts, the readouts after the legend.
          EXPECT_TRUE(readout == Same(line.front().colour, kScreenPalette.ink));
          EXPECT_TRUE(readout || !inReadouts);
          inReadouts = inReadouts || readout;
          (readout ? readouts : names).push_back(note.text);
          used += TextWidth(kSmallText, note.text, 2);
        }
        used += 20.0 * (line.size() - 1);  // the gaps between entries
        const bool oneWord = line.size() == 1 && line[0].text.find(u' ') == std::u16string::npos;
        EXPECT_TRUE(used <= width || oneWord) << ToUtf8(line[0].text);
      }
      for (const Note& n : LegendEntries(graph, sim, kScreenPalette)) wanted.push_back(n.text);
      EXPECT_EQ(joined(names), joined(wanted));
      EXPECT_EQ(joined(readouts), joined(Readouts(graph, sim)));
    }
  }
  // Where the strip would take more than two thirds of the plot, its last entries are left out
  // whole: what is drawn of the readouts is the first of them, each entire.
  style.legend = false;
  style.textScale = 2;
  for (int height : {753, 400, 300}) {
    SCOPED_TRACE(height);
    const Scene scene = Build(style, 320, height);
    for (const SceneGraph& g : scene.graphs) {
      std::vector<std::u16string> drawn;
      for (const SceneText& t : g.texts) {
        const GraphAxes axes = AxesOf(g.graph);
        const bool word = ToUtf8(t.text) == axes.title || ToUtf8(t.text) == axes.yName;
        if (t.y > g.clip.top && Same(t.colour, kScreenPalette.ink) && !word) {
          drawn.push_back(t.text);
        }
      }
      std::vector<std::u16string> readouts = Readouts(g.graph, sim);
      bool whole = false;
      for (size_t k = 0; k <= readouts.size() && !whole; ++k) {
        whole = joined(drawn) ==
                joined(std::vector<std::u16string>(readouts.begin(), readouts.begin() + k));
      }
      EXPECT_TRUE(whole) << ToUtf8(joined(drawn));
    }
  }
  style.legend = true;
  style.textScale = 1;
  // Wide enough, the three spectra fit on one line and the readouts on another.
  EXPECT_EQ(FlowNotes(NotesOf(kSpectraGraph, sim, style), frame, 2000).size(), 2u);
}

// The texts in their usual places, each graph's laid out alone: where none meet, leave the
// picture or lie on a plot, the scene keeps them there.
Scene UsualPlaces(const Simulation& sim, int width, int height, double textScale) {
  Scene scene{width, height, kScreenPalette.ground, {}, {}};
  for (GraphId g : {kPulseGraph, kSpectraGraph, kScatterGraph}) {
    AxesLayout axes = LayOutAxes(g, AutoRange(g, sim), {width, height, 1, textScale});
    SceneGraph& graph = scene.graphs.emplace_back();
    graph.clip = axes.plot;
    for (const AxisText& t : axes.texts) {
      graph.texts.push_back({FontOf(t.size), textScale, kScreenPalette.ink, t.x, t.y, t.text});
    }
  }
  return scene;
}

TEST_F(Scenes, LargerTextGrowsAwayFromTheAxes) {
  const Scene one = Build({}, 1920, 1080);
  for (double textScale : {1.5, 2.0}) {
    SCOPED_TRACE(textScale);
    SceneStyle style;
    style.textScale = textScale;
    const Scene scene = Build(style, 1920, 1080);
    const Scene big = UsualPlaces(sim, 1920, 1080, textScale);
    for (size_t g = 0; g < 3; ++g) {
      const SceneGraph& a = one.graphs[g];
      const SceneGraph& b = big.graphs[g];
      EXPECT_EQ(scene.graphs[g].curveWidth, 2 * textScale);
      EXPECT_EQ(scene.graphs[g].axisWidth, textScale);
      ASSERT_EQ(a.texts.size(), b.texts.size());
      const PlotRect& r = a.clip;
      for (size_t i = 0; i < a.texts.size(); ++i) {
        const SceneText& t1 = a.texts[i];
        const SceneText& ts = b.texts[i];
        EXPECT_EQ(ts.glyphScale, textScale);
        const int font = ts.font == Helvetica18 ? 18 : 11;  // rows above the baseline
        const double w1 = TextWidth(kSmallText, t1.text) / 1920.0;
        const double ws = TextWidth(kSmallText, ts.text, textScale) / 1920.0;
        if (t1.x < r.left - 0.03 && t1.x > r.left - 0.05) {
          // A y number: its right end stays beside the axis.
          EXPECT_NEAR(ts.x + ws, t1.x + w1, 1e-9);
        } else if (t1.y < r.bottom) {
          // Below the x axis: the top stays, the text hangs lower.
          EXPECT_LE(ts.y + font * textScale / 1080.0, t1.y + font / 1080.0 + 1e-9);
          EXPECT_LT(ts.y, t1.y);
        } else if (ts.font == Helvetica18) {
          EXPECT_NEAR(ts.y + font * textScale / 1080.0, t1.y + font / 1080.0, 1e-9);
        }
      }
      // The axis name stays clear of the numbers above it: its top below their lowest pixel.
      const SceneText& name = b.texts[std::find_if(b.texts.begin(), b.texts.end(),
                                                   [&](const SceneText& t) {
                                                     return t.text == u"Depth (microns)" ||
                                                            t.text == u"Frequency (THz)";
                                                   }) -
                                      b.texts.begin()];
      for (const SceneText& t : b.texts) {
        if (t.y < r.bottom && &t != &name && t.y > name.y) {
          EXPECT_GT(t.y - 3 * textScale / 1080.0, name.y + 11 * textScale / 1080.0);
        }
      }
    }
  }
}

// On a small picture, numbers twice their size would run into each other: every other one goes,
// its tick stays. At their own size all are kept.
TEST_F(Scenes, LargerNumbersThatWouldTouchAreLeftOut) {
  const PlotRange range = AutoRange(kSpectraGraph, sim);
  const AxesLayout one = LayOutAxes(kSpectraGraph, range, {724, 753, 1, 1});
  const AxesLayout two = LayOutAxes(kSpectraGraph, range, {724, 753, 1, 2});
  EXPECT_EQ(one.segments.size(), two.segments.size());
  const auto below = [](const AxesLayout& layout) {
    std::vector<AxisText> numbers;
    for (const AxisText& t : layout.texts) {
      if (t.y < GraphRect(kSpectraGraph).bottom && t.text[0] >= u'0' && t.text[0] <= u'9') {
        numbers.push_back(t);
      }
    }
    return numbers;
  };
  const std::vector<AxisText> all = below(one), kept = below(two);
  EXPECT_EQ(all.size(),
            AxisTicks(range.xmin / 6283185307179.586, range.xmax / 6283185307179.586).size());
  EXPECT_LT(kept.size(), all.size());
  EXPECT_GT(kept.size(), all.size() / 3);
  for (size_t i = 1; i < kept.size(); ++i) {
    EXPECT_GE(kept[i].x, kept[i - 1].x + TextWidth(kSmallText, kept[i - 1].text, 2) / 724.0);
  }
}

// Kept apart, as on a phone's narrow picture, no two texts of the three graphs meet (numbers,
// names, titles, the notes) or leave the canvas, every tick stays, and a picture whose numbers
// had room keeps all of them.
TEST_F(Scenes, TextsKeptApartNeverMeet) {
  struct Case {
    int width, height, scale;
    double textScale;
  };
  // A phone's graphs as the page sizes them (the window's shape, the page's width), at every
  // device pixel ratio and text size a phone may have, and a wider picture with the largest text.
  std::vector<Case> cases{{500, 520, 1, 2}};
  for (int pageWidth : {320, 360, 390, 430}) {
    for (int scale : {1, 2, 3}) {
      for (double textScale : kTextScales) {
        cases.push_back({pageWidth * scale, pageWidth * 753 / 724 * scale, scale, textScale});
      }
    }
  }
  // The states: the defaults; numbers of the pulse reaching towards the spectra's; and then, in
  // Chinese, the scatter's short title, whose titles' size on a line of its own would push the
  // name onto the x numbers, and in Portuguese the y names, too long for the spectra's column.
  for (const char* state : {"", "wavelength=1300 bandwidth=90", "in Chinese", "in Portuguese"}) {
    if (std::string(state) == "wavelength=1300 bandwidth=90") {
      ASSERT_EQ(ApplyAssignment(sim, view, "wavelength=1300"), "");
      ASSERT_EQ(ApplyAssignment(sim, view, "bandwidth=90"), "");
    }
    if (std::string(state) == "in Chinese") {
      SetSceneTranslator([](const char* english) {
        const std::string text = english;
        if (text == "Actual and measured scatter") return std::string("实际与测得的散射");
        if (text == "Intensity (dB)") return std::string("强度（dB）");
        return text;
      });
    }
    if (std::string(state) == "in Portuguese") {
      SetSceneTranslator([](const char* english) {
        return std::string(english) == "Intensity (dB)" ? "Intensidade (dB)" : english;
      });
    }
    for (const Case& c : cases) {
      // With the notes too, at every text size.
      for (int notes : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message()
                     << state << " " << c.width << "x" << c.height << " scale " << c.scale
                     << " text " << c.textScale << (notes > 0 ? " legend" : "")
                     << (notes > 1 ? " readouts" : ""));
        SceneStyle style;
        style.scale = c.scale;
        style.textScale = c.textScale;
        style.legend = notes > 0;
        style.readouts = notes > 1;
        const Scene window = Build(style, c.width, c.height);
        style.numbersApart = true;
        const Scene apart = Build(style, c.width, c.height);
        ASSERT_EQ(apart.graphs.size(), 3u);
        // Every text's box in device pixels: left, bottom, right, top; and what it says.
        std::vector<std::pair<std::array<double, 4>, std::u16string>> boxes;
        for (size_t g = 0; g < 3; ++g) {
          EXPECT_EQ(apart.graphs[g].segments.size(), window.graphs[g].segments.size());
          // The numbers each axis keeps: a y number ends left of the plot, an x number beyond.
          std::array<int, 2> numbers{};
          const PlotRect& clip = apart.graphs[g].clip;
          for (const SceneText& t : apart.graphs[g].texts) {
            const BitmapFont& font = *FindBitmapFont(t.font);
            const double glyph = t.glyphScale;
            const TextSize size = t.font == Helvetica18 ? kTitleText : kSmallText;
            boxes.push_back({{t.x * c.width, t.y * c.height - font.originY * glyph,
                              t.x * c.width + TextWidth(size, t.text, glyph),
                              t.y * c.height + (font.height - font.originY) * glyph},
                             t.text});
            if (t.text.find_first_not_of(u"-.0123456789e+") == std::u16string::npos) {
              ++numbers[boxes.back().first[2] <= clip.left * c.width];
            }
          }
          // Every x axis keeps a number, every y axis whose plot is two numbers tall too (a
          // shorter one, the scatter's under 2x text on a 320 pixel phone, has no room beside
          // it), and at the defaults each such graph keeps four.
          const bool tall = (clip.top - clip.bottom) * c.height >=
                            2 * FindBitmapFont(Helvetica10)->height * c.textScale * c.scale;
          EXPECT_GE(numbers[0], 1) << "graph " << g;
          if (tall) {
            EXPECT_GE(numbers[1], 1) << "graph " << g;
            if (!*state) {
              EXPECT_GE(numbers[0] + numbers[1], 4) << "graph " << g;
            }
          }
          // No text lies on a plot.
          for (const SceneGraph& other : apart.graphs) {
            const PlotRect& p = other.clip;
            for (const auto& [box, text] : boxes) {
              EXPECT_FALSE(box[0] < p.right * c.width && p.left * c.width < box[2] &&
                           box[1] < p.top * c.height && p.bottom * c.height < box[3])
                  << ToUtf8(text) << " on graph " << other.graph;
            }
          }
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
          const auto& [a, text] = boxes[i];
          const std::string words(text.begin(), text.end());
          // Inside to a rounding: a text set on the edge lands there within the last bits.
          constexpr double kRounding = 1e-9;
          EXPECT_GE(a[0], -kRounding) << words;
          EXPECT_GE(a[1], -kRounding) << words;
          EXPECT_LE(a[2], c.width + kRounding) << words;
          EXPECT_LE(a[3], c.height + kRounding) << words;
          for (size_t j = 0; j < i; ++j) {
            const auto& b = boxes[j].first;
            // A legend's lines stand one font height apart: boxes that touch to a rounding.
            const bool meet = a[0] < b[2] - kRounding && b[0] < a[2] - kRounding &&
                              a[1] < b[3] - kRounding && b[1] < a[3] - kRounding;
            EXPECT_FALSE(meet) << words << " meets "
                               << std::string(boxes[j].second.begin(), boxes[j].second.end());
          }
        }
      }
    }
  }
  SetSceneTranslator({});
  SceneStyle style;
  const Scene window = Build(style);
  style.numbersApart = true;
  const Scene apart = Build(style);
  for (size_t g = 0; g < 3; ++g) {
    EXPECT_EQ(apart.graphs[g].texts.size(), window.graphs[g].texts.size());
  }
}

TEST_F(Scenes, EveryVisibleWordPassesThroughTheTranslator) {
  SetSceneTranslator([](const char* english) {
    const std::string text = english;
    if (text == "Spectra") return std::string("Spektren");
    if (text == "pulse") return std::string("Impulsion");
    if (text == "axial resolution %s microns") return std::string("résolution axiale %s µm");
    return text;
  });
  SceneStyle style;
  style.legend = true;
  style.readouts = true;
  const Scene scene = Build(style);
  SetSceneTranslator({});
  EXPECT_EQ(scene.graphs[kSpectraGraph].texts.front().text, u"Spektren");
  const std::vector<std::u16string> pulse =
      TextsIn(scene.graphs[kPulseGraph], kScreenPalette.pulse);
  EXPECT_EQ(pulse, std::vector<std::u16string>{u"Impulsion"});
  // The scatter graph's first readout, above the two depth lines.
  const std::vector<SceneText>& scatter = scene.graphs[kScatterGraph].texts;
  const std::u16string resolution = scatter[scatter.size() - 3].text;
  EXPECT_EQ(resolution.rfind(u"résolution axiale 4.2", 0), 0u) << ToUtf8(resolution);
  EXPECT_EQ(resolution.substr(resolution.size() - 3), u" µm");
  EXPECT_EQ(SceneWords("Spectra"), u"Spectra") << "an empty translator gives the English back";
}

TEST(SceneWords, Utf8BothWays) {
  const std::u16string text = u"A é € 中 \U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"é"), "\xc3\xa9");
  // A stray continuation byte and a cut sequence each become one replacement character.
  EXPECT_EQ(FromUtf8("a\x80"
                     "b\xe4\xb8"),
            u"a\ufffdb\ufffd\ufffd");
}

TEST_F(Scenes, TheJsonHoldsTheWholeScene) {
  SceneStyle style;
  style.legend = true;
  const Scene scene = Build(style, 300, 200);
  const JsonValue json = ParseJson(SceneJson(scene), {64, 1000000, 10000000, 1000000});
  auto member = [](const JsonValue& object, const std::string& key) -> const JsonValue& {
    for (const auto& [name, value] : object.members) {
      if (name == key) return value;
    }
    throw std::runtime_error("no member " + key);
  };
  EXPECT_EQ(member(json, "width").number, 300);
  EXPECT_EQ(member(json, "height").number, 200);
  const JsonValue& graphs = member(json, "graphs");
  ASSERT_EQ(graphs.items.size(), scene.graphs.size());
  for (size_t g = 0; g < scene.graphs.size(); ++g) {
    const SceneGraph& want = scene.graphs[g];
    const JsonValue& got = graphs.items[g];
    EXPECT_EQ(member(got, "graph").number, want.graph);
    EXPECT_EQ(member(got, "clip").numbers, (std::vector<double>{want.clip.left, want.clip.bottom,
                                                                want.clip.right, want.clip.top}));
    const JsonValue& curves = member(got, "curves");
    ASSERT_EQ(curves.items.size(), want.curves.size());
    for (size_t c = 0; c < want.curves.size(); ++c) {
      const JsonValue& strips = member(curves.items[c], "strips");
      ASSERT_EQ(strips.items.size(), want.curves[c].strips.size());
      const std::vector<CanvasPoint>& points = want.curves[c].strips.back();
      const std::vector<double>& numbers = strips.items.back().numbers;
      ASSERT_EQ(numbers.size(), 2 * points.size());
      // Every number reads back exactly.
      EXPECT_EQ(numbers[numbers.size() - 2], points.back().x);
      EXPECT_EQ(numbers.back(), points.back().y);
      EXPECT_EQ(member(curves.items[c], "colour").numbers[0], want.curves[c].colour.r);
    }
    const JsonValue& texts = member(got, "texts");
    ASSERT_EQ(texts.items.size(), want.texts.size());
    EXPECT_EQ(member(texts.items.front(), "text").text, ToUtf8(want.texts.front().text));
    EXPECT_EQ(member(texts.items.back(), "x").number, want.texts.back().x);
    EXPECT_EQ(member(texts.items.back(), "font").number, want.texts.back().font);
  }
}

}  // namespace

// Over wavelength the spectra graph names and numbers its axis in nm, and the pulse spectrum's
// highest point stands at the pulse's wavelength; the other graphs do not change.
TEST_F(Scenes, SpectraOverWavelengthPeakAtThePulsesWavelength) {
  const double wavelengths[] = {650, 1300};
  for (double wavelength : wavelengths) {
    SCOPED_TRACE(wavelength);
    sim.SetWavelength(static_cast<int>(wavelength));
    GraphViews frequency, over;
    ShowOverWavelength(over[kSpectraGraph], sim, true);
    const Scene plain = BuildScene(sim, frequency, 724, 753);
    const Scene scene = BuildScene(sim, over, 724, 753);
    const PlotRange& range = over[kSpectraGraph].range;
    EXPECT_LT(range.xmin * 1e9, wavelength);
    EXPECT_GT(range.xmax * 1e9, wavelength);
    const SceneGraph& spectra = scene.graphs[kSpectraGraph];
    const std::vector<std::u16string> texts = TextsIn(spectra, kScreenPalette.ink);
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"Wavelength (nm)"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), u"Frequency (THz)"), texts.end());
    // The pulse spectrum's curve: its highest point, back in nm through the plot's mapping.
    CanvasPoint top{0, -1};
    for (const auto& strip : spectra.curves[0].strips) {
      for (const CanvasPoint& p : strip) {
        if (p.y > top.y) top = p;
      }
    }
    const double at = range.xmin + (top.x - spectra.clip.left) /
                                       (spectra.clip.right - spectra.clip.left) *
                                       (range.xmax - range.xmin);
    EXPECT_NEAR(at * 1e9, wavelength, wavelength * 0.01);
    for (GraphId g : {kPulseGraph, kScatterGraph}) {
      EXPECT_EQ(scene.graphs[g].texts.size(), plain.graphs[g].texts.size());
      const auto& strip = scene.graphs[g].curves[0].strips[0];
      const auto& before = plain.graphs[g].curves[0].strips[0];
      ASSERT_EQ(strip.size(), before.size());
      for (size_t i = 0; i < strip.size(); ++i) {
        ASSERT_TRUE(strip[i].x == before[i].x && strip[i].y == before[i].y) << g << " " << i;
      }
    }
  }
}

// A range the user chose keeps its ends through the change of axis and back; one reaching
// zero frequency, which has no wavelength, follows the data instead.
TEST_F(Scenes, ChosenSpectraRangeKeepsItsEndsOverWavelength) {
  GraphView view{false, {4e15, 5e15, -30, 10}};
  ShowOverWavelength(view, sim, true);
  const double k = sim.m_wavelength * 1e-9 * sim.m_centreFrequency;
  EXPECT_DOUBLE_EQ(view.range.xmin, k / 5e15);
  EXPECT_DOUBLE_EQ(view.range.xmax, k / 4e15);
  EXPECT_EQ(view.range.ymin, -30);
  EXPECT_FALSE(view.autoRange);
  ShowOverWavelength(view, sim, false);
  EXPECT_NEAR(view.range.xmin, 4e15, 1);
  EXPECT_NEAR(view.range.xmax, 5e15, 1);

  GraphView panned{false, {-1e14, 5e15, -30, 10}};
  ShowOverWavelength(panned, sim, true);
  EXPECT_TRUE(panned.autoRange);
  EXPECT_TRUE(panned.overWavelength);
}

// Curves held at another wavelength keep their own: over wavelength the held pulse spectrum
// peaks at the held 800 nm beside the present one at 650 nm, each on its own samples.
TEST_F(Scenes, HeldSpectraOverWavelengthStandAtTheirOwnWavelength) {
  sim.SetWavelength(800);
  sim.SetBandwidth(50);
  const HeldCurves held = HoldCurves(sim);
  sim.SetWavelength(650);
  sim.SetBandwidth(100);
  GraphViews views;
  ShowOverWavelength(views[kSpectraGraph], sim, true);
  SceneStyle style;
  style.held = &held;
  const Scene scene = BuildScene(sim, views, 724, 753, style);
  const SceneGraph& spectra = scene.graphs[kSpectraGraph];
  const PlotRange& range = views[kSpectraGraph].range;
  const auto peakAt = [&](const SceneCurve& curve) {
    CanvasPoint top{0, -1};
    for (const auto& strip : curve.strips) {
      for (const CanvasPoint& p : strip) {
        if (p.y > top.y) top = p;
      }
    }
    return 1e9 *
           (range.xmin + (top.x - spectra.clip.left) / (spectra.clip.right - spectra.clip.left) *
                             (range.xmax - range.xmin));
  };
  // Held pulse, scatter and interference spectra first, then the present ones.
  ASSERT_EQ(spectra.curves.size(), 6u);
  EXPECT_NEAR(peakAt(spectra.curves[0]), 800, 8);
  EXPECT_NEAR(peakAt(spectra.curves[3]), 650, 6.5);
}

// Saved and opened, a range chosen over wavelength is kept over frequency, with the axis it was
// shown on: opened, the same wavelengths; opened over frequency, the same graph.
TEST_F(Scenes, SettingsKeepTheSpectraRangeOverFrequency) {
  GraphViews views;
  views[kSpectraGraph] = {false, {4e15, 5e15, -30, 10}};
  ShowOverWavelength(views[kSpectraGraph], sim, true);
  const SceneStyle style;
  ViewSettings saved = ViewOf(style, views);
  ASSERT_TRUE(saved.ranges[kSpectraGraph]);
  EXPECT_TRUE(saved.spectraOverWavelength);
  EXPECT_NEAR(saved.ranges[kSpectraGraph]->xmin, 4e15, 1);
  EXPECT_NEAR(saved.ranges[kSpectraGraph]->xmax, 5e15, 1);
  SceneStyle shown;
  GraphViews overWavelength, overFrequency;
  ShowView(saved, shown, overWavelength);
  EXPECT_TRUE(overWavelength[kSpectraGraph].overWavelength);
  EXPECT_NEAR(overWavelength[kSpectraGraph].range.xmin, views[kSpectraGraph].range.xmin, 1e-18);
  EXPECT_NEAR(overWavelength[kSpectraGraph].range.xmax, views[kSpectraGraph].range.xmax, 1e-18);
  EXPECT_FALSE(overWavelength[kSpectraGraph].autoRange);
  saved.spectraOverWavelength = false;
  overFrequency[kSpectraGraph].overWavelength = true;
  ShowView(saved, shown, overFrequency);
  EXPECT_FALSE(overFrequency[kSpectraGraph].overWavelength);
  EXPECT_NEAR(overFrequency[kSpectraGraph].range.xmin, 4e15, 1);
}

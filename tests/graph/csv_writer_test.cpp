#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/figure_csv.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"

namespace {

// Each file whole, the parts of `rows` rows each joined; the state changed after every part
// when `disturb` is set.
std::vector<std::pair<std::string, std::string>> Files(Simulation& sim, int rows,
                                                       bool disturb = false) {
  CsvWriter writer(sim);
  std::vector<std::pair<std::string, std::string>> files;
  for (std::string name; !(name = writer.FileName()).empty();) {
    std::string text;
    int width = 5;
    while (!writer.WriteRows(text, rows)) {
      if (disturb) sim.SetFeatureWidth(++width);
    }
    files.emplace_back(name, text);
  }
  EXPECT_EQ(writer.RowsDone(), writer.RowsInAll());
  return files;
}

TEST(CsvWriter, PartsOfAnySizeMakeTheSameFilesFromTheStateAtTheStart) {
  RecordingView view;
  Simulation sim(view);
  sim.SetMeasurementSeed(5);
  sim.Recompute();
  const auto whole = Files(sim, 1 << 30);
  ASSERT_EQ(whole.size(), 4u);
  EXPECT_EQ(whole[1].first, "spectra.csv");
  EXPECT_EQ(whole[1].second.substr(0, whole[1].second.find('\n')),
            "frequency_THz,pulse_spectrum_dB,scatter_spectrum_dB,interference_spectrum_dB");
  for (int rows : {1, 2, 7, 1000}) {
    SCOPED_TRACE(rows);
    EXPECT_EQ(Files(sim, rows), whole);
  }
  // Drags between the parts reach the state, not the files begun before them.
  EXPECT_EQ(Files(sim, 50, true), whole);
  EXPECT_NE(Files(sim, 1 << 30), whole);
}

}  // namespace

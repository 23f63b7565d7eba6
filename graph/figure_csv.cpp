#include "graph/figure_csv.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "graph/graphs.h"
#include "sim/number_text.h"
#include "sim/translatable.h"

namespace {

// One file: the curves of a graph, by their place in its drawing order, with column names.
struct CsvFile {
  const char* file;
  GraphId graph;
  const char* xColumn;
  std::vector<std::pair<int, const char*>> curves;
};

const CsvFile kFiles[] = {
    {"pulse.csv", kPulseGraph, "depth_um", {{0, "pulse_level_au"}}},
    {"spectra.csv",
     kSpectraGraph,
     "frequency_THz",
     {{0, "pulse_spectrum_dB"}, {1, "scatter_spectrum_dB"}, {2, "interference_spectrum_dB"}}},
    // The actual scatter lies on the material's grid, the measured one on the measurement's.
    {"scatter_actual.csv", kScatterGraph, "depth_um", {{0, "actual_scatter_dB"}}},
    {"scatter_measured.csv", kScatterGraph, "depth_um", {{1, "measured_scatter_dB"}}},
};

// A value as the graph plots it; a field left empty where the graph leaves a gap (dB of zero).
std::string Field(double value) {
  if (!std::isfinite(value)) return "";
  return ShortestText(value);
}

void Write(std::ostream& out, const CsvFile& f, const Simulation& state) {
  const std::vector<GraphCurve> all = GraphCurves(f.graph, state);
  const GraphAxes axes = AxesOf(f.graph);
  out << f.xColumn;
  for (const auto& [index, name] : f.curves) out << ',' << name;
  out << '\n';
  // The curves of one file share their x array and so their length.
  const GraphCurve& first = all[f.curves.front().first];
  for (int i = 0; i < first.count; ++i) {
    out << Field(first.x[i] * axes.xTimes / axes.xOver);
    for (const auto& [index, name] : f.curves) {
      const GraphCurve& curve = all[index];
      out << ',' << (i < curve.count ? Field(CurveValue(curve.mode, curve.samples, i)) : "");
    }
    out << '\n';
  }
}

}  // namespace

std::vector<FileToWrite> CsvTables(const std::string& folder, const Simulation& state) {
  std::vector<FileToWrite> tables;
  for (const CsvFile& f : kFiles) {
    tables.emplace_back((std::filesystem::path(folder) / f.file).string(),
                        [&f, &state](std::ostream& out) { Write(out, f, state); });
  }
  return tables;
}

std::string WriteCsv(const std::string& folder, const Simulation& state,
                     const FileSetWriter& writeFiles) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::string text = Translate(N_("cannot make the folder %s"));
    if (const size_t at = text.find("%s"); at != std::string::npos) {
      text.replace(at, 2, "'" + folder + "'");
    }
    return text + ": " + error.message();
  }
  return writeFiles(CsvTables(folder, state));
}

std::string WriteCsv(const std::string& folder, const Simulation& state,
                     const WholeFileWriter& writeFile) {
  return WriteCsv(folder, state, [writeFile](const std::vector<FileToWrite>& files) {
    for (const auto& [path, write] : files) {
      if (std::string error = writeFile(path, write); !error.empty()) return error;
    }
    return std::string();
  });
}

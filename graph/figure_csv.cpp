#include "graph/figure_csv.h"

#include <cmath>
#include <filesystem>
#include <span>
#include <vector>

#include "graph/b_scan_panel.h"
#include "graph/graphs.h"
#include "graph/held_curves.h"
#include "sim/b_scan.h"
#include "sim/number_text.h"
#include "sim/simulation.h"
#include "sim/translatable.h"

// One file: the curves of a graph, by their place in its drawing order, with column names.
struct CsvFile {
  const char* file;
  GraphId graph;
  const char* xColumn;
  std::vector<std::pair<int, const char*>> curves;
};

namespace {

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

constexpr const char* kBScanFile = "b_scan.csv";

// A value as the graph plots it; a field left empty where the graph leaves a gap (dB of zero).
void AppendField(std::string& out, double value) {
  if (std::isfinite(value)) out += ShortestText(value);
}

// The file of the curves held, beside the present ones'.
std::string HeldName(const CsvFile& f) {
  return std::filesystem::path(f.file).stem().string() + "_held.csv";
}

void Write(std::ostream& out, const std::string& name, const Simulation& state,
           const HeldCurves* held) {
  CsvWriter writer(state, name, held);
  std::string text;
  while (!writer.WriteRows(text, 1 << 16)) {
  }
  out << text;
}

}  // namespace

CsvWriter::CsvWriter(const Simulation& state, const std::string& only, const HeldCurves* held) {
  for (const CsvFile& f : kFiles) {
    if (!only.empty() && only != f.file) continue;
    AddTable(f.file, f, GraphCurves(f.graph, state), "");
  }
  for (const CsvFile& f : held ? kFiles : std::span<const CsvFile>()) {
    if (!only.empty() && only != HeldName(f)) continue;
    AddTable(HeldName(f), f, HeldGraphCurves(f.graph, *held, state, kScreenPalette), "held_");
  }
  if (BScanShown(state) && (only.empty() || only == kBScanFile)) AddBScanTable(state);
}

// A row per value of the image, line after line, each down the depth.
void CsvWriter::AddBScanTable(const Simulation& state) {
  const int depths = BScanDepths(state);
  const int group = BScanDepthGroup(state);
  const int lines = state.m_lateralPositions;
  Table table{kBScanFile, "lateral_mm,depth_um,b_scan_dB\n", {{}, {}, {}}, lines * depths};
  for (int line = 0; line < lines; ++line) {
    for (int d = 0; d < depths; ++d) {
      table.columns[0].push_back(LinePosition(state, line) * 1e3);
      table.columns[1].push_back(state.m_measureAxis[d * group] * 1e6);
      table.columns[2].push_back(state.m_bScanImage[static_cast<size_t>(line) * depths + d]);
    }
  }
  m_all += table.rows + 1;
  m_tables.push_back(std::move(table));
}

void CsvWriter::AddTable(const std::string& file, const CsvFile& f,
                         const std::vector<GraphCurve>& all, const std::string& prefix) {
  const GraphAxes axes = AxesOf(f.graph);
  // The curves of one file share their x array and so their length.
  const GraphCurve& first = all[f.curves.front().first];
  Table table{file, f.xColumn, {{}}, first.count};
  for (int i = 0; i < first.count; ++i) {
    table.columns[0].push_back(first.x[i] * axes.xTimes / axes.xOver);
  }
  for (const auto& [index, name] : f.curves) {
    const GraphCurve& curve = all[index];
    table.header += "," + prefix + name;
    std::vector<double>& column = table.columns.emplace_back();
    for (int i = 0; i < curve.count && i < first.count; ++i) {
      column.push_back(CurveValue(curve.mode, curve.samples, i));
    }
  }
  table.header += '\n';
  m_all += table.rows + 1;
  m_tables.push_back(std::move(table));
}

std::string CsvWriter::FileName() const {
  return m_table < m_tables.size() ? m_tables[m_table].name : "";
}

bool CsvWriter::WriteRows(std::string& out, int rows) {
  if (m_table == m_tables.size()) return true;
  const Table& table = m_tables[m_table];
  for (; rows > 0 && m_row < table.rows; --rows, ++m_row, ++m_done) {
    if (m_row < 0) {
      out += table.header;
      continue;
    }
    AppendField(out, table.columns[0][m_row]);
    for (size_t c = 1; c < table.columns.size(); ++c) {
      out += ',';
      if (size_t(m_row) < table.columns[c].size()) AppendField(out, table.columns[c][m_row]);
    }
    out += '\n';
  }
  if (m_row < table.rows) return false;
  ++m_table;
  m_row = -1;
  return true;
}

std::vector<FileToWrite> CsvTables(const std::string& folder, const Simulation& state,
                                   const HeldCurves* held) {
  std::vector<FileToWrite> tables;
  std::vector<std::string> names;
  for (const CsvFile& f : kFiles) names.push_back(f.file);
  for (const CsvFile& f : held ? kFiles : std::span<const CsvFile>()) names.push_back(HeldName(f));
  if (BScanShown(state)) names.push_back(kBScanFile);
  for (const std::string& name : names) {
    tables.emplace_back((std::filesystem::path(folder) / name).string(),
                        [name, &state, held](std::ostream& out) { Write(out, name, state, held); });
  }
  return tables;
}

std::string WriteCsv(const std::string& folder, const Simulation& state,
                     const FileSetWriter& writeFiles, const HeldCurves* held) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::string text = Translate(N_("cannot make the folder %s"));
    if (const size_t at = text.find("%s"); at != std::string::npos) {
      text.replace(at, 2, "'" + folder + "'");
    }
    return text + ": " + error.message();
  }
  return writeFiles(CsvTables(folder, state, held));
}

std::string WriteCsv(const std::string& folder, const Simulation& state,
                     const WholeFileWriter& writeFile, const HeldCurves* held) {
  return WriteCsv(
      folder, state,
      [writeFile](const std::vector<FileToWrite>& files) {
        for (const auto& [path, write] : files) {
          if (std::string error = writeFile(path, write); !error.empty()) return error;
        }
        return std::string();
      },
      held);
}

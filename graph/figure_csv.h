// The curves of the graphs as CSV files for spreadsheets: x in the axis's display unit, y as
// the graph plots it (dB where the graph is in dB). Curves on one x grid share a file.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class Simulation;
struct CsvFile;
struct GraphCurve;
struct HeldCurves;

// A file and what writes it into its stream.
using FileToWrite = std::pair<std::string, std::function<void(std::ostream& out)>>;

// Writes one file whole from what `write` puts into its stream; "" or an error text. The front
// end's file access (io/file_access.h) does it, checking every write.
using WholeFileWriter = std::string (*)(const std::string& path,
                                        const std::function<void(std::ostream& out)>& write);
// Writes a set of files so that they all take their place together or none does; "" or an
// error text (io/file_access.h).
using FileSetWriter = std::function<std::string(const std::vector<FileToWrite>& files)>;

// pulse.csv, spectra.csv, scatter_actual.csv and scatter_measured.csv in the folder, each with
// what writes it from the state. Curves held for comparison go into files of their own beside
// them (pulse_held.csv ...), a column per held curve, since they lie on the held state's grid.
// The B-scan, where shown, goes into b_scan.csv: its dB value at each lateral position and depth.
std::vector<FileToWrite> CsvTables(const std::string& folder, const Simulation& state,
                                   const HeldCurves* held = nullptr);

// Writes the tables into the folder, making it when missing, as one set through writeFiles;
// "" or an error text.
std::string WriteCsv(const std::string& folder, const Simulation& state,
                     const FileSetWriter& writeFiles, const HeldCurves* held = nullptr);
// The same, each file on its own through writeFile.
std::string WriteCsv(const std::string& folder, const Simulation& state,
                     const WholeFileWriter& writeFile, const HeldCurves* held = nullptr);

// The same tables a part at a time, from the columns as they were when it was made, so that a
// front end can go on changing the state between the parts (the page's worker answers a drag
// between them); all four, or the one named.
class CsvWriter {
 public:
  explicit CsvWriter(const Simulation& state, const std::string& only = "",
                     const HeldCurves* held = nullptr);
  // The file being written; "" once all are.
  std::string FileName() const;
  // Appends the file's next rows (the header first) to `out`, at most `rows` of them; true when
  // the file is then complete and the next one begins.
  bool WriteRows(std::string& out, int rows);
  // Rows written and rows in all, headers counted, for a progress bar.
  long long RowsDone() const { return m_done; }
  long long RowsInAll() const { return m_all; }

 private:
  struct Table {
    std::string name;
    std::string header;
    std::vector<std::vector<double>> columns;  // x first; a curve shorter than x leaves gaps
    int rows;
  };
  // One file's table from the graph's curves, its columns named with the prefix.
  void AddTable(const std::string& file, const CsvFile& f, const std::vector<GraphCurve>& all,
                const std::string& prefix);
  void AddBScanTable(const Simulation& state);
  std::vector<Table> m_tables;
  size_t m_table = 0;
  int m_row = -1;  // -1: the header is next
  long long m_done = 0;
  long long m_all = 0;
};

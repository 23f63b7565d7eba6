// The curves of the graphs as CSV files for spreadsheets: x in the axis's display unit, y as
// the graph plots it (dB where the graph is in dB). Curves on one x grid share a file.
#pragma once

#include <functional>
#include <ostream>
#include <string>

class Simulation;

// Writes one file whole from what `write` puts into its stream; "" or an error text. The front
// end's file access (io/file_access.h) does it, checking every write.
using WholeFileWriter = std::string (*)(const std::string& path,
                                        const std::function<void(std::ostream& out)>& write);

// Writes pulse.csv, spectra.csv, scatter_actual.csv and scatter_measured.csv into the folder,
// making it when missing, each through writeFile; "" or an error text.
std::string WriteCsv(const std::string& folder, const Simulation& state,
                     const WholeFileWriter& writeFile);

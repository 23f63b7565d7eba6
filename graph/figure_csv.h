// The curves of the graphs as CSV files for spreadsheets: x in the axis's display unit, y as
// the graph plots it (dB where the graph is in dB). Curves on one x grid share a file.
#pragma once

#include <string>

class Simulation;

// Writes pulse.csv, spectra.csv, scatter_actual.csv and scatter_measured.csv into the folder,
// making it when missing; "" or an error text.
std::string WriteCsv(const std::string& folder, const Simulation& state);

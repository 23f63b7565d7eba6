// The whole simulation state as one JSON object that explains itself: every value, the unit of
// each, every curve with its x array and how the window plots it, and what reproduces the run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "io/assignment.h"
#include "io/json_reader.h"
#include "io/view_settings.h"
#include "sim/recording_view.h"
#include "sim/simulation.h"
#include "sim/work_limits.h"

// The most numbers the arrays of a state hold. Spectral over "&Length" holds the most: with M
// material samples, N CCD elements and a pulse of P samples, materialAxis M, scatter 2M,
// measureAxis and measuredScatter N/2 each, frequencyAxis and the three spectra N each, and
// measureWindow and measureWindowAxis 4N each, so 3M + 13N + 2P. Time-domain holds less:
// 3M + 2K + 6P with K <= M, and the 4N of the last spectral window. P is at most
// 2 floor(15 x 2000 nm / 10 nm), from the ends of the wavelength and bandwidth sliders.
constexpr long kMostStateNumbers = 3L * kMostMaterialSamples + 13L * kMostCcdElements + 2L * 6000;
// The longest number written: "-", 17 digits, "." and an exponent "e-308".
constexpr int kLongestNumberText = 24;

// The longest string of a state's JSON: its texts are under 200 bytes and an assignment at most
// kLongestAssignment.
constexpr long kLongestStateString = 4096;
// What a JSON of a state may hold when it is read back; the nesting and the other values with
// room to spare.
constexpr JsonLimits kStateJsonLimits = {64, 1000000, kMostStateNumbers, kLongestStateString};

// What a run did to reach its state; --from replays it.
struct RunRecord {
  std::vector<std::string> assignments;  // NAME=VALUE, in the order applied
  unsigned seed = 0;                     // of the measurement's noise
  bool scan = false;                     // the time-domain scan was run to its end
  ViewSettings view;                     // how the graphs were shown
};

void WriteStateJson(std::ostream& out, const Simulation& s, const RecordingView& view,
                    const RunRecord& record);

// The keys of the readouts, each a number in its own unit: "axialResolution" and the others.
std::vector<std::string> ReadoutKeys();

// The same bytes a part at a time, from the state as it was when made, for a front end that
// answers its user between the parts: the text around the arrays is written at once and the
// arrays copied, and their numbers, nearly all the time the file takes, are written a slice at
// a time.
class StateJsonParts {
 public:
  StateJsonParts(const Simulation& s, const RecordingView& view, const RunRecord& record);
  // Appends the next part to out, at most `numbers` of the arrays' numbers with the text before
  // and between them; true once the file is then complete.
  bool Write(std::string& out, long numbers);
  // The share of the numbers written, 1 once the file is complete.
  double Progress() const;

 private:
  // The text before an array, and the array's numbers; the last piece has the text alone.
  struct Piece {
    std::string text;
    std::vector<double> numbers;
    bool array;
  };
  std::vector<Piece> m_pieces;
  size_t m_piece = 0;
  size_t m_number = 0;  // of the piece's array, once its text is written
  bool m_textWritten = false;
  long m_done = 0;
  long m_all = 0;
};

#include "graph/scene_notes.h"

#include <cmath>

#include "graph/held_curves.h"
#include "graph/scene_words.h"
#include "sim/number_text.h"
#include "sim/readouts.h"
#include "sim/roll_off.h"
#include "sim/shot_noise.h"
#include "sim/simulation.h"
#include "sim/translatable.h"

namespace {

// Four significant digits, whatever the locale.
std::string Number(double value) {
  return NumberText(value, 4);
}

// The translated line with each "%s" replaced by the next number.
std::u16string Line(const char* english, std::initializer_list<double> numbers) {
  std::u16string line = SceneWords(english);
  for (double n : numbers) {
    const size_t at = line.find(u"%s");
    if (at == std::u16string::npos) break;
    line.replace(at, 2, SceneNumber(Number(n)));
  }
  return line;
}

const BitmapFont& Font() {
  return *FindBitmapFont(Helvetica10);
}

double Width(const std::u16string& text, const TextFrame& frame) {
  return TextWidth(kSmallText, text, frame.GlyphScale());
}

// The room between two entries on a line, in device pixels.
double Gap(const TextFrame& frame) {
  return 10 * frame.GlyphScale();
}

// The entry as pieces no wider than `width` where its spaces allow.
std::vector<Note> Broken(const Note& note, const TextFrame& frame, double width) {
  std::vector<Note> pieces;
  std::u16string piece;
  for (size_t start = 0; start < note.text.size();) {
    size_t end = note.text.find(u' ', start);
    if (end == std::u16string::npos) end = note.text.size();
    const std::u16string word = note.text.substr(start, end - start);
    const std::u16string longer = piece.empty() ? word : piece + u' ' + word;
    if (!piece.empty() && Width(longer, frame) > width) {
      pieces.push_back({note.colour, piece});
      piece = word;
    } else {
      piece = longer;
    }
    start = end + 1;
  }
  if (!piece.empty()) pieces.push_back({note.colour, piece});
  return pieces;
}

// Appends the group's entries to the lines, from a new line, as many on a line as fit.
void Flow(const std::vector<Note>& group, const TextFrame& frame, double width, NoteLines& lines) {
  double used = width;  // a new line first
  for (const Note& note : group) {
    const std::vector<Note> pieces = Broken(note, frame, width);
    // An entry broken into lines has them to itself.
    if (pieces.size() > 1) used = width;
    for (const Note& piece : pieces) {
      const double w = Width(piece.text, frame);
      if (used + Gap(frame) + w > width || pieces.size() > 1) {
        lines.emplace_back();
        used = w;
      } else {
        used += Gap(frame) + w;
      }
      lines.back().push_back(piece);
    }
    if (pieces.size() > 1) used = width;
  }
}

constexpr double kMicrons = 1e6;

}  // namespace

std::vector<std::u16string> Readouts(GraphId graph, const Simulation& s) {
  switch (graph) {
    case kPulseGraph:
      return {Line(N_("bandwidth in use %s nm"), {BandwidthInUse(s)})};
    case kSpectraGraph:
      // A time-domain scan uses no CCD.
      if (s.m_octType == 0) return {};
      return {Line(N_("CCD elements in use %s"), {double(s.m_spectrumCount)}),
              Line(N_("CCD span in use %s THz"), {s.m_ccdSpan})};
    default: {
      std::vector<std::u16string> lines = {
          Line(N_("axial resolution %s microns"), {AxialResolution(s) * kMicrons}),
          Line(N_("depth step %s microns"), {s.m_depthStep * kMicrons}),
          Line(N_("measured depth %s microns in steps of %s microns"),
               {MeasuredDepth(s) * kMicrons, s.m_measureStep * kMicrons})};
      if (HasRollOff(s)) {
        lines.push_back(Line(N_("roll-off to -6 dB at %s microns"), {RollOffDepth(s) * kMicrons}));
      }
      if (HasShotNoise(s)) {
        lines.push_back(Line(N_("sensitivity %s dB"), {Sensitivity(s)}));
        lines.push_back(Line(N_("SNR of the strongest feature %s dB"), {StrongestFeatureSnr(s)}));
      }
      return lines;
    }
  }
}

std::vector<Note> LegendEntries(GraphId graph, const Simulation& state, const Palette& palette) {
  std::vector<Note> entries;
  for (const GraphCurve& curve : GraphCurves(graph, state, palette)) {
    if (curve.shown) entries.push_back({curve.colour, SceneWords(curve.name)});
  }
  return entries;
}

NoteGroups NotesOf(GraphId graph, const Simulation& state, const SceneStyle& style) {
  NoteGroups groups;
  if (style.legend) {
    std::vector<Note>& legend = groups.emplace_back(LegendEntries(graph, state, style.palette));
    if (style.held) {
      legend.push_back(
          {Dimmed(style.palette.ink, style.palette.ground), HeldLegend(*style.held, state)});
    }
  }
  if (style.readouts) {
    std::vector<Note>& readouts = groups.emplace_back();
    for (std::u16string& line : Readouts(graph, state)) {
      readouts.push_back({style.palette.ink, std::move(line)});
    }
  }
  return groups;
}

NoteLines FlowNotes(const NoteGroups& groups, const TextFrame& frame, double width) {
  NoteLines lines;
  for (const std::vector<Note>& group : groups) Flow(group, frame, width, lines);
  return lines;
}

double NotesHeight(const NoteLines& lines, const TextFrame& frame) {
  // Two font pixels below the last line's descent, before the plot.
  return lines.empty() ? 0 : (lines.size() * Font().height + 2) * frame.GlyphScale();
}

void PlaceNotes(SceneGraph& graph, const NoteLines& lines, double top, const TextFrame& frame) {
  const double g = frame.GlyphScale();
  for (size_t k = 0; k < lines.size(); ++k) {
    const double baseline = top - ((k + 1) * Font().height - Font().originY) * g / frame.height;
    if (baseline - Font().originY * g / frame.height < graph.clip.top - 1e-12) break;
    double width = -Gap(frame);
    for (const Note& note : lines[k]) width += Gap(frame) + Width(note.text, frame);
    double x = graph.clip.right - width / frame.width;
    for (const Note& note : lines[k]) {
      graph.texts.push_back({Helvetica10, g, note.colour, x, baseline, note.text});
      x += (Width(note.text, frame) + Gap(frame)) / frame.width;
    }
  }
}

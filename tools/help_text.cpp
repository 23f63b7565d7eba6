/*
 * Builds the --help text from fixed paragraphs and from parts generated out of tables and
 * constants. HelpText joins them in one order: introduction, controls, links, limits, output, exit
 * status, options, examples. The numbers in the limits come from the model's and the readers'
 * constants and the option rows from the caller's list, so they follow a change there by
 * themselves. What stands in the plain literals has to be kept up by hand.
 */
#include "tools/help_text.h"

#include "io/assignment.h"
#include "io/controls_help.h"
#include "io/preset.h"
#include "io/state_json.h"
#include "sim/number_text.h"
#include "sim/work_limits.h"

namespace {

// Like the other fixed sections, this ends with a single newline, and HelpText adds the blank line
// before the next heading. A section without its final newline would lose that blank line.
const char kIntroduction[] =
    "Usage: tomoveil-sim [OPTION]... [NAME=VALUE]...\n"
    "Runs the Tomoveil OCT simulation without its window. Starts from the window's\n"
    "defaults, applies each NAME=VALUE as if the user set that control (store the\n"
    "value, follow its links, recompute), in the order given, and writes what the\n"
    "window would show: the whole state as JSON, or a short summary.\n";

// The order and the two examples are plain text, not read from the simulation, so a change to the
// link rules needs a change here too.
const char kLinks[] =
    "Links (the three toggle buttons, all pressed at start-up):\n"
    "  Changes chain through the links in this order: imaging depth, CCD span, CCD\n"
    "  elements. With all three pressed, bandwidth=200 moves the CCD frequency span\n"
    "  and then the CCD array elements; imagingDepth=400 moves the material depth and\n"
    "  then the CCD array elements. A link set to 1 takes effect at once.\n";

// The work limits, with their numbers from the model.
std::string LimitsSection() {
  // The literals are broken where a number is spliced in, so the printed width of those lines
  // varies with the digits of the constants. The file limit is held in bytes, and the shift by 20
  // turns it into MiB: 4194304 bytes would print as 4, and a part of a MiB would be dropped.
  return "Limits:\n"
         "  The element link's reverse rule can set a material depth far beyond its\n"
         "  slider, which later changes of index, wavelength and span multiply. So that\n"
         "  every change stays interactive, the material depth (and an unlinked imaging\n"
         "  depth) is held to " +
         IntegerText(kMostMaterialSamples) +
         " depth samples and the linked CCD array elements to\n"
         "  " +
         IntegerText(kMostCcdElements) +
         "; a value held is named on standard error, as the window's status\n"
         "  line does, and in the JSON's \"limitNote\".\n"
         "  A --from file is read only when it is a regular file, or standard input\n"
         "  (-), of at most " +
         IntegerText(kLargestPresetFile >> 20) + " MiB of UTF-8 text. Its JSON nests at most " +
         IntegerText(kStateJsonLimits.deepest) +
         " deep and\n"
         "  holds at most " +
         IntegerText(kStateJsonLimits.values) + " values besides " +
         IntegerText(kStateJsonLimits.numbers) +
         " numbers in arrays, each\n"
         "  string at most " +
         IntegerText(kStateJsonLimits.longestString) +
         " bytes; a NAME=VALUE, there, in a preset line or on the\n"
         "  command line, is at most " +
         IntegerText(kLongestAssignment) + " bytes without control characters.\n";
}

// Each command on a line of its own after "$ ", apart from its sentence: help2man keeps such
// lines as command lines, one to a line.
const char kExamples[] =
    "Examples:\n"
    "A lecture figure: 1300 nm light with a broad band, on white for a handout.\n"
    "\n"
    "  $ tomoveil-sim wavelength=1300 bandwidth=200 --png fig.png --background white\n"
    "\n"
    "The curves as CSV for a spreadsheet, one file per graph in the folder curves.\n"
    "\n"
    "  $ tomoveil-sim featureWidth=10 attenuation=80 --seed 1 --csv curves\n"
    "\n"
    "A time-domain scan, saved and drawn again later from the saved file.\n"
    "\n"
    "  $ tomoveil-sim octType=0 --scan --seed 1 --json scan.json\n"
    "  $ tomoveil-sim --from scan.json --svg scan.svg\n";

// The quoted key names are repeated by hand, so a key renamed in the JSON writer has to be renamed
// here as well.
const char kOutput[] =
    "Output:\n"
    "  The JSON holds every state value and curve under its state name. \"units\"\n"
    "  names the unit of each (lengths in m, frequencies in rad/s, the controls'\n"
    "  values in their own units); \"curves\" gives each curve's x array, its layout\n"
    "  (\"scatter\" is interleaved complex: re, im pairs) and how its graph plots it;\n"
    "  \"assignments\", \"seed\" and \"scan\" reproduce the run with --from.\n"
    "  \"measurementComplete\" is false while a time-domain scan has not run: the\n"
    "  measured curves then hold zeros, not a measurement.\n";

// These follow main: it returns 2 while reading the command line, before anything is computed or
// an output opened, and 1 through Finish when an output fails.
const char kExitStatus[] =
    "Exit status:\n"
    "  0 done; 1 an output file could not be written; 2 a mistake on the command\n"
    "  line or in a --from file, reported on standard error, and nothing written.\n";

}  // namespace

// Laid out for help2man as well as for a terminal: the description's parts each a heading with
// indented text (its subsections), then "Options:" and, last since help2man puts everything
// after it there, "Examples:".
std::string HelpText(const std::vector<OptionText>& options) {
  std::string out = kIntroduction;
  out += "\nThe controls (NAME=VALUE), page by page in the order of the window's panel:\n\n";
  out += ControlsHelpText();
  // The first std::string is needed because two character arrays cannot be added; from there on
  // everything is appended to a string.
  out += "\n" + std::string(kLinks) + "\n" + LimitsSection() + "\n" + kOutput + "\n" + kExitStatus;
  out += "\nOptions:\n";
  for (const OptionText& o : options) {
    // Builds "  -h, --help" for a row with a short name and "  --json FILE" for one with a value.
    // Both pointers are tested first, since a std::string must not be made from nullptr.
    std::string head = "  ";
    if (o.shortName) head += std::string(o.shortName) + ", ";
    head += o.name;
    if (o.value) head += " " + std::string(o.value);
    out += HelpItem(head, o.meaning);
  }
  out += "\n" + std::string(kExamples);
  return out;
}

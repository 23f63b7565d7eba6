#include "io/program_texts.h"

#include "sim/translatable.h"

const char* const kInstructions =
    N_("Instructions for using Tomoveil\n"
       "\n"
       "The three graphs display the OCT pulse (top-left),\n"
       "the pulse, scatter and interference spectra (top-right)\n"
       "and the simulated and measured scatter density (bottom).\n"
       "In each case, the pulse is shown in cyan, the scatter\n"
       "in yellow, and the measured interference in purple.\n"
       "\n"
       "All graphs automatically update and re-size as any of\n"
       "the parameters on the tabs are changed.\n"
       "\n"
       "The data in any graph can be moved using the left mouse\n"
       "button, and zoomed using the right mouse button. Once a\n"
       "graph has been moved or zoomed, it will not automatically\n"
       "re-size again until the space bar has been pressed when\n"
       "the mouse is over that graph.\n"
       "\n"
       "Some time-domain and spectral OCT parameters can be linked\n"
       "to pulse or material parameters by the 'link to' buttons.\n"
       "In this case the values are selected to match the material\n"
       "depth or pulse bandwidth, and the corresponding sliders\n"
       "disabled.\n");
const char* const kWindowKeys =
    N_("Keys\n"
       "\n"
       "Tab and Shift+Tab go from control to control and to the\n"
       "graphs; Ctrl+Page Up and Ctrl+Page Down change the tab of\n"
       "the parameters. On the graphs, 1, 2 and 3, Ctrl+Tab and\n"
       "Ctrl+Shift+Tab choose a graph, the arrow keys move it,\n"
       "+ and - zoom it, and the space bar gives it back its\n"
       "automatic range. Ctrl with the mouse wheel zooms the\n"
       "graph under the pointer.\n"
       "\n"
       "Ctrl+O opens settings, Ctrl+S saves them, Ctrl+Shift+S\n"
       "saves the figure, Ctrl+C copies it, Ctrl+P prints it, F11\n"
       "gives the window the whole screen, F1 shows this help\n"
       "and Ctrl+Q quits. Alt and a menu's underlined letter open\n"
       "that menu. Ctrl+Z undoes the last change of a control and\n"
       "Ctrl+Shift+Z redoes it. Ctrl+H holds the curves for\n"
       "comparison and Ctrl+Shift+H releases them.\n");
const char* const kPageKeys =
    N_("Keys\n"
       "\n"
       "Tab and Shift+Tab go from control to control and to each\n"
       "graph; the arrow keys change a slider or the tab of the\n"
       "parameters. On a graph, the arrow keys move it, + and -\n"
       "zoom it, and the space bar gives it back its automatic\n"
       "range, as it does for the graph under the mouse pointer.\n"
       "The mouse wheel, or two fingers pinching, zoom the graph\n"
       "under them; two fingers move it, one finger scrolls the\n"
       "page and a double tap restores the graph. Ctrl+Z undoes the\n"
       "last change of a control and Ctrl+Shift+Z redoes it, but in\n"
       "a text field, whose typing they undo and redo.\n");
const char* const kReadingKeys =
    N_("The mouse resting over a graph, or Enter on a graph and\n"
       "then Left and Right, reads the curves there and, on the\n"
       "scatter graph, the nearest peak in the status line; Escape\n"
       "ends the reading.\n");
const char* const kModelNotes =
    N_("The model's numbers and a textbook's: the model's\n"
       "interference phase is ω·depth/v, a path difference equal to\n"
       "the depth, where an instrument's reflector at depth d gives\n"
       "2d; its bandwidth is the width of the field's amplitude\n"
       "spectrum, whose power spectrum is 1/√2 as wide. The readouts\n"
       "measure the bottom graph: the axial resolution is the -3 dB\n"
       "width of a point reflector's peak, where a textbook gives\n"
       "(2 ln 2/π)·λ0²/(n·Δλ), Δλ the power spectrum's width;\n"
       "the measured depth ends where the measured curve ends, twice\n"
       "a textbook's c/(4n·δν) for CCD elements δν apart.\n");

std::string HelpText(Translator translate) {
  return translate(kInstructions) + "\n" + translate(kModelNotes);
}

const char* const kInstructionsTitle = N_("Tomoveil instructions");
// A translation has to keep both %i, in this order, since the numbers are filled in by position.
const char* const kScanProgress = N_("Time-domain OCT point %i of %i");

const AboutText kAbout = {
    "Tomoveil",
    // TRANSLATORS: the revision's date as your language writes a date
    N_("Rev. 17/12/2019"),
    N_("(C) 2019 The Tomoveil Project. Licensed under the GNU GPL, version 3 or later."),
    "\n"
    "The Tomoveil Project\n"
    "\n"
    "Optical Imaging Teaching Group\n"
    "Example Institute of Applied Optics\n"
    "Department of Physics\n"
    "1 Example Road, Exampletown EX1 2MP\n"
    "\n"
    "tomoveil@example.org",
    "https://tomoveil.example.org/",
};

// The window's view between starts: the legend, the readouts, the text size and the spectra's
// axis, kept in the program's configuration beside the language chosen.
#pragma once

#include "io/view_settings.h"

// The view the window last closed with; the defaults for what was never kept or is unreadable.
ViewSettings RememberedView();
// Keeps the view but for its graph ranges, which belong to the state they showed.
void RememberView(const ViewSettings& view);

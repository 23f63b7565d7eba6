// The window icons, built into the program.
#pragma once

#include <wx/iconbndl.h>

// "Tomoveil64", "Tomoveil48" and "Tomoveil32", in that order.
wxIconBundle TomoveilIcons();

// The language of the figures' words (titles, axis names, legend, readouts) and of the messages
// about settings and files, for a class that reads another than English; the tool's own
// messages (its options, its summary) stay English.
#pragma once

#include <string>

// Draws every later figure, and words every later message about settings and files, in the
// language (cs, de, es, fr, id, it, ja, ko, nl, pl, pt_BR, ru, tr, uk, vi, zh_CN; "en" or "C" for
// English) from the catalogue installed or built beside the tool; "" or an error text.
std::string UseFigureLanguage(const std::string& language);

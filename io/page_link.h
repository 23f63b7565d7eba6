// The page's address for a state and its view: the seed, the NAME=VALUE settings and the view's
// items in the fragment, as the page writes its own address and reads it back.
#pragma once

#include <string>
#include <vector>

#include "io/view_settings.h"

// Where File > Copy Link to Page points unless told otherwise.
extern const char kDefaultPageAddress[];

// "#seed=7&wavelength=800&view.legend=1": each item encoded as JavaScript's
// encodeURIComponent encodes it, so that the page decodes it to the same text.
std::string PageFragment(unsigned seed, const std::vector<std::string>& assignments,
                         const ViewSettings& view);

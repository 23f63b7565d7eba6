// Suggestions for mistyped names.
#pragma once

#include <string>
#include <vector>

// The candidate nearest to name by edit distance, ignoring case, or "" when none is near
// enough to be what was meant.
std::string ClosestName(const std::string& name, const std::vector<std::string>& candidates);
// " (did you mean 'CLOSEST'?)" for the end of an error message, or "" when none is near enough.
std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates);

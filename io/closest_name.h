// Suggestions for mistyped names.
#pragma once

#include <string>
#include <vector>

// The candidate nearest to name by edit distance, ignoring case, or "" when none is near
// enough to be what was meant.
std::string ClosestName(const std::string& name, const std::vector<std::string>& candidates);
// The message for a name that is none of the candidates, translated: unknown filled with the
// quoted name, or suggesting with it and the closest candidate where one is near enough.
std::string UnknownNameText(const char* unknown, const char* suggesting, const std::string& name,
                            const std::vector<std::string>& candidates);

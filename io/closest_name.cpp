#include "io/closest_name.h"

#include <algorithm>
#include <cctype>

#include "io/quoted_text.h"
#include "sim/translatable.h"

namespace {
// Levenshtein distance over lower-cased letters, one row at a time.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The most edits a suggestion may be from a candidate of that length: beyond half its length the
// suggestion would be a guess, not a correction.
size_t MostEdits(size_t length) {
  return std::max<size_t>(2, (length + 1) / 2);
}
}  // namespace

std::string ClosestName(const std::string& name, const std::vector<std::string>& candidates) {
  // A name longer than every candidate by more edits than any may take is none of them; the
  // distances, which grow with the name's length, are not computed at all.
  size_t longest = 0;
  for (const std::string& candidate : candidates) longest = std::max(longest, candidate.size());
  if (name.size() > longest + MostEdits(longest)) return "";
  std::string best;
  size_t bestDistance = 0;
  for (const std::string& candidate : candidates) {
    const size_t distance = EditDistance(name, candidate);
    if (best.empty() || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  if (best.empty() || bestDistance > MostEdits(best.size())) return "";
  return best;
}

std::string UnknownNameText(const char* unknown, const char* suggesting, const std::string& name,
                            const std::vector<std::string>& candidates) {
  const std::string closest = ClosestName(name, candidates);
  if (closest.empty()) return Translate(unknown, {Quoted(name)});
  return Translate(suggesting, {Quoted(name), Quoted(closest)});
}

// A few things made for a key, kept for the next calls with the same key: the plans and tables of
// a transform, so that a drag going back over a size makes nothing again.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

template <class Key, class T>
class Recent {
 public:
  explicit Recent(int kept) : m_kept(kept) {}

  // The thing kept for the key, or make() kept in place of the least recent; it becomes the most
  // recent.
  template <class Make>
  std::shared_ptr<T> Of(const Key& key, const Make& make) {
    auto kept = std::find_if(m_recent.begin(), m_recent.end(),
                             [&](const auto& entry) { return entry.first == key; });
    if (kept == m_recent.end()) {
      if (static_cast<int>(m_recent.size()) >= m_kept) m_recent.pop_back();
      kept = m_recent.insert(m_recent.end(), {key, make()});
    }
    std::rotate(m_recent.begin(), kept, kept + 1);
    return m_recent.front().second;
  }

  bool Holds(const Key& key) const {
    return std::any_of(m_recent.begin(), m_recent.end(),
                       [&](const auto& entry) { return entry.first == key; });
  }

  void Clear() { m_recent.clear(); }

 private:
  int m_kept;
  std::vector<std::pair<Key, std::shared_ptr<T>>> m_recent;  // most recent first
};

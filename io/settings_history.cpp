#include "io/settings_history.h"

#include <utility>

SettingsHistory::SettingsHistory(SettingsStep start) : m_steps{std::move(start)} {}

void SettingsHistory::Commit(const SettingsStep& state) {
  if (state.assignments == m_steps[m_at].assignments) return;
  m_steps.resize(m_at + 1);
  m_steps.push_back(state);
  if (m_steps.size() > kMostSettingsSteps) m_steps.erase(m_steps.begin());
  m_at = m_steps.size() - 1;
}

std::optional<SettingsStep> SettingsHistory::Undo(const SettingsStep& now) {
  Commit(now);
  if (m_at == 0) return std::nullopt;
  return m_steps[--m_at];
}

std::optional<SettingsStep> SettingsHistory::Redo(const SettingsStep& now) {
  // A change made since the undo is a step of its own, after which there is nothing to redo.
  Commit(now);
  if (!CanRedo()) return std::nullopt;
  return m_steps[++m_at];
}

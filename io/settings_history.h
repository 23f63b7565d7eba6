// The steps of a session's settings, for undo and redo. Each is kept as the settings files keep
// a state, the assignments applied to the defaults and the measurement's seed, so that the state
// undone to is the one saved before, byte for byte.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct SettingsStep {
  std::vector<std::string> assignments;  // NAME=VALUE, in the order applied
  unsigned seed = 0;
  bool operator==(const SettingsStep&) const = default;
};

class SettingsHistory {
 public:
  explicit SettingsHistory(SettingsStep start);

  // Ends a step at this state: the front end calls it when a gesture is over (a drag's release,
  // a click, a key, Enter in a field, Reset, a file opened). A state whose assignments are the
  // present step's is no new step; a new one drops the steps that redo would have given back.
  void Commit(const SettingsStep& state);
  // The state before the present step, `now` first committed (so that a drag still going on is
  // a step too); nullopt, changing nothing, at the first.
  std::optional<SettingsStep> Undo(const SettingsStep& now);
  // The state of the step last undone; nullopt when none is left to redo.
  std::optional<SettingsStep> Redo(const SettingsStep& now);
  bool CanUndo() const { return m_at > 0; }
  bool CanRedo() const { return m_at + 1 < m_steps.size(); }

 private:
  std::vector<SettingsStep> m_steps;
  size_t m_at = 0;  // the present step
};

// Steps kept; older ones are forgotten. A lesson's worth of changes, a few kilobytes each.
constexpr size_t kMostSettingsSteps = 1000;

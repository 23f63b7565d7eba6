#include "io/settings_history.h"

#include <gtest/gtest.h>

namespace {

SettingsStep Step(std::vector<std::string> assignments, unsigned seed = 1) {
  return {std::move(assignments), seed};
}

TEST(SettingsHistory, UndoesAndRedoesStepByStep) {
  SettingsHistory history(Step({}, 7));
  EXPECT_FALSE(history.CanUndo());
  const SettingsStep a = Step({"bandwidth=50"}, 8);
  const SettingsStep b = Step({"bandwidth=50", "linkCcdSpan=0"}, 9);
  history.Commit(a);
  history.Commit(b);
  EXPECT_EQ(history.Undo(b), a);
  EXPECT_EQ(history.Undo(a), Step({}, 7)) << "the start, with its own seed";
  EXPECT_EQ(history.Undo(Step({}, 7)), std::nullopt);
  EXPECT_EQ(history.Redo(Step({}, 7)), a);
  EXPECT_EQ(history.Redo(a), b);
  EXPECT_EQ(history.Redo(b), std::nullopt);
  EXPECT_TRUE(history.CanUndo());
}

// A gesture's repeated events (GTK's two per key, a release after the drag) end no new step,
// though the seed of a later recomputation differs.
TEST(SettingsHistory, TheSameAssignmentsAreNoNewStep) {
  SettingsHistory history(Step({}));
  history.Commit(Step({"noiseLevel=-40"}, 2));
  history.Commit(Step({"noiseLevel=-40"}, 3));
  EXPECT_EQ(history.Undo(Step({"noiseLevel=-40"}, 3)), Step({}));
  EXPECT_FALSE(history.CanUndo());
}

TEST(SettingsHistory, AChangeAfterAnUndoDropsWhatRedoWouldGive) {
  SettingsHistory history(Step({}));
  history.Commit(Step({"wavelength=800"}));
  ASSERT_TRUE(history.Undo(Step({"wavelength=800"})));
  history.Commit(Step({"wavelength=900"}));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Undo(Step({"wavelength=900"})), Step({}));
}

// Undo in the middle of a drag, before its release ended the step, goes back to where the drag
// began; redo then brings the dragged value back.
TEST(SettingsHistory, UndoDuringAGestureEndsItFirst) {
  SettingsHistory history(Step({}));
  history.Commit(Step({"wavelength=800"}));
  const SettingsStep dragging = Step({"wavelength=800", "bandwidth=60"});
  EXPECT_EQ(history.Undo(dragging), Step({"wavelength=800"}));
  EXPECT_EQ(history.Redo(Step({"wavelength=800"})), dragging);
}

TEST(SettingsHistory, KeepsTheLatestSteps) {
  SettingsHistory history(Step({}));
  for (size_t i = 1; i <= kMostSettingsSteps + 5; ++i) {
    history.Commit(Step({"noiseLevel=-" + std::to_string(i % 100), std::to_string(i)}));
  }
  SettingsStep now = Step({"noiseLevel=-" + std::to_string((kMostSettingsSteps + 5) % 100),
                           std::to_string(kMostSettingsSteps + 5)});
  size_t undone = 0;
  while (const std::optional<SettingsStep> earlier = history.Undo(now)) {
    now = *earlier;
    ++undone;
  }
  EXPECT_EQ(undone, kMostSettingsSteps - 1);
  EXPECT_EQ(now.assignments[1], "6") << "the oldest kept";
}

}  // namespace

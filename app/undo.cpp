// The Edit menu's Undo and Redo: the settings a step at a time, through the shared history.
#include <wx/menu.h>

#include "app/frame.h"

void MyFrame::CommitStep() {
  m_history.Commit(CurrentStep());
  GetMenuBar()->Enable(ID_UNDO, m_history.CanUndo());
  GetMenuBar()->Enable(ID_REDO, m_history.CanRedo());
}

void MyFrame::OnUndo(wxCommandEvent&) {
  if (const std::optional<SettingsStep> step = m_history.Undo(CurrentStep())) RestoreStep(*step);
  CommitStep();
}

void MyFrame::OnRedo(wxCommandEvent&) {
  if (const std::optional<SettingsStep> step = m_history.Redo(CurrentStep())) RestoreStep(*step);
  CommitStep();
}

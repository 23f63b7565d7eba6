// The Lessons menu and the window in which a class reads the lesson opened.
#pragma once

#include <wx/frame.h>
#include <wx/menu.h>

struct LessonTexts;

// "Open Lesson…" for a teacher's file, then the shipped lessons by their titles in the window's
// language; choosing one opens it as a settings file is opened.
wxMenu* MakeLessonsMenu(wxFrame* frame);

// Shows the lesson's texts beside the main window (replacing any lesson shown before), at the
// text size of the graphs.
void ShowLesson(wxFrame* frame, const LessonTexts& texts, double textScale);
// The text size of the lesson shown, if any, as View > Text Size changes it.
void ScaleLesson(double textScale);

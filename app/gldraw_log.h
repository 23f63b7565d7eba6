// The window's report of a fatal bitmap text error: the toolkit's debug log.
#pragma once

// Writes the message to the toolkit's debug log (when that level is on) as coming from
// gldraw's glutBitmapCharacter at `line`, and flushes the log.
void LogBitmapTextError(const char* message, int line);

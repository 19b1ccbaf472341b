// Test helpers: the text of the error window on the screen, and a report of it
// for death tests whose program ends behind the window.
#pragma once
#include <string>

namespace testsupport {

// The text of the error window now on the screen, read glyph by glyph.
std::string ErrorMessageOnScreen();

// From now on, the first key poll writes the error window's text to stderr as
// "<<message TEXT>>", so a death test of a fatal error can match its message; a
// space waits in the keyboard buffer to close the window.
void ReportAndCloseErrorWindow();

}  // namespace testsupport

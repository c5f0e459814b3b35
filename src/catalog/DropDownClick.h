// A drop-down of suggestions under a box is a popup, and a popup takes the press that closes it:
// the user's first click on the search button beside the box was lost. With this, the press that
// closes the drop-down also goes on to the control under the mouse, so one click does both.
#pragma once

class QWidget;

// Installs the hand-on on the drop-down (a completer's popup); a press on the drop-down itself
// stays its own.
void PassClosingClick(QWidget* DropDown);

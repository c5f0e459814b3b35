// The keyboard state of the input event being handled, as the handlers ask for it.
#pragma once

// Either Ctrl key, either Alt key, the space bar.
bool IsCtrlDown();
bool IsAltDown();
bool IsSpaceDown();

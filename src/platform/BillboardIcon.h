// The picture of the outdoor-advertising button: a board on its posts, drawn like the frame's
// other buttons.
#pragma once

#include "platform/Pictograms.h"

QIcon BillboardIcon(QColor colour = QColor(kButtonInk));

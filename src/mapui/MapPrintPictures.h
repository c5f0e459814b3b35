// The two pictures stamped on saved map pictures and printed in the page header: the program's
// 20 x 20 logo and its 344 x 20 caption on white.
#pragma once

#include <QImage>

namespace MapPrintPictures {

QImage logo();
QImage caption();

} // namespace MapPrintPictures

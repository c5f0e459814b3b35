// The Windows font names that maps and settings use, mapped onto the installed metric twins.
#pragma once

// Safe to call any number of times; needs a QGuiApplication.
void installFontSubstitutes();

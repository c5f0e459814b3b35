// The options and print settings the main window's city map starts with, set in one place when
// the window builds its map (a control of its own keeps the control's construction values).
#pragma once

class TPlentor;
class TPlentorCore;

namespace MainMapOptions {

// Sets every option and print setting of the main map to its starting value and renders once.
void apply(TPlentorCore& Map);
// The same for the main window's own map, with the properties only its window has.
void apply(TPlentor& Map);

} // namespace MainMapOptions

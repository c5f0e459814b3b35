// Showing what a search found on the map: the view centred and scaled on the objects (never
// closer than the map's ScaleFind when it chooses the scale itself) and the objects set blinking.
// The catalogue goes through these calls only, so that the map's own ShowObjects and
// SetBlinkObjects can stand behind them.
#pragma once

#include <vector>

class TPlentor;

// Centres the view on the frame of all objects; a negative scale fits the frame into the view.
void ShowFoundObjects(TPlentor& map, const std::vector<int>& objects, int scale);
// The objects that blink from the map's next blink tick on (an empty list ends nothing by itself).
void SetFoundBlink(TPlentor& map, const std::vector<int>& objects);
// What SetFoundBlink last gave the map.
std::vector<int> FoundBlinkObjects(const TPlentor& map);

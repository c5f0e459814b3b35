// Showing what a search found on the map: the view centred and scaled on the objects (never
// closer than the map's ScaleFind when it chooses the scale itself) and the objects set blinking.
// The catalogue goes through these calls only, so that the map's own ShowObjects and
// SetBlinkObjects and its address search can stand behind them.
#pragma once

#include <vector>

#include <QString>

class TPlentor;
class TPlentorCore;

// The objects at an address (any kind when Kind is negative, any town when Town is empty), into
// the map's FoundObjects; the first found index or -1. With `like`, the street and town are
// found by their words as the user may type them.
int FindAddressOnMap(TPlentorCore& map, int Kind, const QString& Town, const QString& Street,
                     const QString& House, bool like);

// Centres the view on the frame of all objects; a negative scale fits the frame into the view.
void ShowFoundObjects(TPlentor& map, const std::vector<int>& objects, int scale);
// The objects that blink from the map's next blink tick on (an empty list ends nothing by itself).
void SetFoundBlink(TPlentor& map, const std::vector<int>& objects);
// What SetFoundBlink last gave the map.
std::vector<int> FoundBlinkObjects(const TPlentor& map);

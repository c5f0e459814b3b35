// Moving a stored map object to another drawing layer in place, without the edit buffer: only its
// layer changes, never its frame, so the grid index is not touched. What lifts a few objects above
// the map (or sinks many below it) uses this instead of a load and a post of each object.
#pragma once

class TPlentorCore;

// Object Index goes to drawing layer Layer and the map is marked for a full redraw; an index out
// of range is ignored. An edit buffer holding that object takes the layer too, so that posting it
// does not put the old one back.
void SetObjectLayer(TPlentorCore& Map, int Index, int Layer);

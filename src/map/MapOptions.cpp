// Map options: construction values.
#include "map/MapOptions.h"

tQobMapOptions::tQobMapOptions() = default;

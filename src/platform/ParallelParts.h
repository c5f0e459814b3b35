// Running one job over the parts of a range on several cores, for work whose items are independent.
#pragma once

#include <functional>

namespace ParallelParts {

// Calls `part(begin, end)` for consecutive parts that cover [0, count), one per core at most and
// none smaller than `grain` items, and returns when every part is done. The calling thread takes
// the first part itself, so a small range costs no thread at all.
void run(int count, int grain, const std::function<void(int begin, int end)>& part);

// The same with the range cut into parts of `chunk` items that the threads take one after another
// as they get free, so that a thread the machine keeps waiting holds up one part, not a share.
void runChunks(int count, int chunk, const std::function<void(int begin, int end)>& part);

} // namespace ParallelParts

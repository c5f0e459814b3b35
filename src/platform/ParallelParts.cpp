// Parts of a range on the application's thread pool, waited for before returning. The pool's
// threads live on between runs, so what they keep per thread (font metrics) stays warm.
#include "platform/ParallelParts.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>

namespace ParallelParts {

void run(int count, int grain, const std::function<void(int begin, int end)>& part) {
    if (count <= 0) {
        return;
    }
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int parts = std::clamp(count / std::max(grain, 1), 1, std::max(1, pool.maxThreadCount()));
    const int size = (count + parts - 1) / parts;
    const int others = (count + size - 1) / size - 1;
    std::latch done(others);
    for (int i = 1; i <= others; ++i) {
        const int begin = i * size;
        const int end = std::min(count, begin + size);
        const auto job = [&part, &done, begin, end] {
            part(begin, end);
            done.count_down();
        };
        // With no thread free the part runs here: waiting for a busy pool could wait forever.
        if (!pool.tryStart(job)) {
            job();
        }
    }
    part(0, std::min(count, size));
    done.wait();
}

void runChunks(int count, int chunk, const std::function<void(int begin, int end)>& part) {
    if (count <= 0) {
        return;
    }
    chunk = std::max(chunk, 1);
    const int chunks = (count + chunk - 1) / chunk;
    std::atomic<int> next = 0;
    const auto take = [&](int, int) {
        for (int k = next++; k < chunks; k = next++) {
            part(k * chunk, std::min(count, (k + 1) * chunk));
        }
    };
    run(chunks, 1, take);
}

} // namespace ParallelParts

// One job over the parts of a range: every item done exactly once, whatever the count and grain.
#include "platform/ParallelParts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

struct PartsCase {
    int count;
    int grain;
};

class ParallelPartsTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(ParallelPartsTest, DoEveryItemOnce) {
    const PartsCase c = GetParam();
    std::vector<std::atomic<int>> done(std::size_t(std::max(c.count, 0)));
    std::atomic<int> parts = 0;
    ParallelParts::run(c.count, c.grain, [&](int begin, int end) {
        EXPECT_LT(begin, end);
        ++parts;
        for (int i = begin; i < end; ++i) {
            ++done[std::size_t(i)];
        }
    });
    for (int i = 0; i < c.count; ++i) {
        EXPECT_EQ(done[std::size_t(i)], 1) << i;
    }
    // A range smaller than the grain stays one part, on the calling thread.
    if (c.count > 0 && c.count < 2 * c.grain) {
        EXPECT_EQ(parts, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParallelPartsTest,
                         ::testing::Values(PartsCase{0, 10}, PartsCase{-3, 10}, PartsCase{1, 10},
                                           PartsCase{19, 10}, PartsCase{20, 10}, PartsCase{1001, 10},
                                           PartsCase{100000, 4096}, PartsCase{7, 0}, PartsCase{65, 1}));

} // namespace

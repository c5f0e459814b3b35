// Deterministic mutations of seed inputs for the replay: bit flips, truncations, insertions,
// overwrites with boundary values and copied runs, all drawn from a fixed-seed generator.
#pragma once

#include <QByteArray>

#include <cstdint>

class TFuzzMutator {
public:
    explicit TFuzzMutator(std::uint64_t seed)
        : state_(seed) {}

    // A copy of `input` changed by one to four mutations.
    QByteArray mutate(const QByteArray& input);

private:
    std::uint64_t next();
    // A number in [0, bound); 0 when bound is 0.
    std::uint64_t below(std::uint64_t bound) { return bound == 0 ? 0 : next() % bound; }
    void mutateOnce(QByteArray& bytes);

    std::uint64_t state_;
};

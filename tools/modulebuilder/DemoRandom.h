// The demo's random source: a small generator of our own, so that a seed gives the same city on
// every machine and with every standard library (std distributions differ between them).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Demo {

class Random {
public:
    explicit Random(std::uint64_t seed)
        : state_(seed) {}

    // A generator of its own for one part of the model, so that adding draws to one part leaves
    // the others as they were.
    Random fork(std::uint64_t salt) { return Random(next() ^ (salt * 0x9E3779B97F4A7C15ULL)); }

    // splitmix64
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // An integer from lo to hi, both included.
    int range(int lo, int hi) {
        if (hi <= lo) {
            return lo;
        }
        const std::uint64_t span = std::uint64_t(std::int64_t(hi) - lo) + 1;
        return int(std::int64_t(lo) + std::int64_t(next() % span));
    }
    // A number in [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
    bool chance(double p) { return unit() < p; }

    template <typename T> const T& pick(const std::vector<T>& v) {
        return v[size_t(range(0, int(v.size()) - 1))];
    }
    template <typename T> const T& pick(const QList<T>& v) { return v[range(0, int(v.size()) - 1)]; }
    template <typename T, size_t N> const T& pick(const T (&v)[N]) { return v[size_t(range(0, int(N) - 1))]; }

    template <typename T> void shuffle(std::vector<T>& v) {
        for (int i = int(v.size()) - 1; i > 0; --i) {
            std::swap(v[size_t(i)], v[size_t(range(0, i))]);
        }
    }
    template <typename T> void shuffle(QList<T>& v) {
        for (int i = int(v.size()) - 1; i > 0; --i) {
            v.swapItemsAt(i, range(0, i));
        }
    }

private:
    std::uint64_t state_;
};

} // namespace Demo

#pragma once
// A small deterministic random source for the data generator: the same seed gives the same
// database on every machine and compiler (the standard distributions differ between library
// implementations, so none is used).
#include <cstdint>
#include <vector>

namespace bench {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        // splitmix64
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= value < n
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : next() % n; }
    // lo <= value <= hi
    long long between(long long lo, long long hi) { return lo + static_cast<long long>(below(std::uint64_t(hi - lo + 1))); }
    // true with the given chance in percent (may be fractional)
    bool percent(double p) { return double(next() >> 11) * (1.0 / 9007199254740992.0) * 100.0 < p; }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

    template <class T>
    const T& pick(const std::vector<T>& v) { return v[below(v.size())]; }

private:
    std::uint64_t m_state;
};

// Picks indexes with fixed weights (cumulative table, binary search).
class Weighted {
public:
    Weighted() = default;
    explicit Weighted(const std::vector<double>& weights)
    {
        double sum = 0;
        for (double w : weights)
            m_cumulative.push_back(sum += w);
    }
    // Zipf-like weights for n items: the first items are the most common, as names are.
    static Weighted zipf(std::size_t n, double exponent)
    {
        std::vector<double> w;
        for (std::size_t i = 0; i < n; ++i)
            w.push_back(1.0 / __builtin_pow(double(i + 1), exponent));
        return Weighted(w);
    }
    std::size_t pick(Random& r) const
    {
        const double x = r.unit() * m_cumulative.back();
        std::size_t lo = 0, hi = m_cumulative.size() - 1;
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (m_cumulative[mid] > x)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }

private:
    std::vector<double> m_cumulative;
};

} // namespace bench

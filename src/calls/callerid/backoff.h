#pragma once
// The delay before the next attempt to reach something that failed: it starts small, doubles
// with each failure up to a ceiling, and starts small again after a success.
#include <algorithm>

namespace calls {

class Backoff {
public:
    Backoff(int firstMs = 1000, int maxMs = 30000) : m_first(firstMs), m_max(maxMs), m_next(firstMs) {}
    void setRange(int firstMs, int maxMs)
    {
        m_first = firstMs;
        m_max = maxMs;
        m_next = firstMs;
    }
    // The delay to wait now; the following one is twice as long.
    int next()
    {
        const int d = m_next;
        m_next = std::min(m_max, m_next * 2);
        return d;
    }
    void reset() { m_next = m_first; }

private:
    int m_first, m_max, m_next;
};

} // namespace calls

#include "SourceCadenceWatch.h"

namespace {

constexpr unsigned kTwoNew = 0b11;

} // namespace

bool SourceCadenceWatch::tick(const QHash<int, bool> &handedNew, int gapTicks)
{
    bool missed = false;
    QHash<int, unsigned> history;
    for (auto it = handedNew.cbegin(); it != handedNew.cend(); ++it) {
        const unsigned before = m_history.value(it.key(), 0);
        missed = missed || (!it.value() && (before & kTwoNew) == kTwoNew);
        history.insert(it.key(), ((before << 1) | (it.value() ? 1 : 0)) & kTwoNew);
    }
    m_history.swap(history);
    if (m_sinceMove >= 0)
        ++m_sinceMove;
    if (!missed || (m_sinceMove >= 0 && m_sinceMove < gapTicks))
        return false;
    m_sinceMove = 0;
    return true;
}

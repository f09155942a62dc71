#include "CurrentSceneSubtitleRuler.h"

#include "CurrentSceneSubtitleBreaks.h"

#include <QTextLayout>


CurrentSceneSubtitleRuler::CurrentSceneSubtitleRuler(const QFont &font, const QString &text)
    : m_text(text), m_x(text.size() + 1, 0.0), m_nextInk(text.size() + 1, text.size()), m_inkEnd(text.size() + 1, 0)
{
    const int n = text.size();
    for (int i = n - 1; i >= 0; --i)
        m_nextInk[i] = text.at(i).isSpace() ? m_nextInk[i + 1] : i;
    for (int i = 1; i <= n; ++i)
        m_inkEnd[i] = text.at(i - 1).isSpace() ? m_inkEnd[i - 1] : i;
    m_breaks = measureBreaks();
    m_breaksBefore.fill(0, n + 1);
    for (int index = 0, i = 0; i <= n; ++i) {
        while (index < m_breaks.positions.size() && m_breaks.positions.at(index) < i)
            ++index;
        m_breaksBefore[i] = index;
    }
    if (n == 0)
        return;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    for (int i = 0; i <= n; ++i)
        m_x[i] = line.cursorToX(i);
}

CurrentSceneSubtitleRuler::Breaks CurrentSceneSubtitleRuler::measureBreaks() const
{
    Breaks breaks;
    breaks.positions = CurrentSceneSubtitleBreaks::lineBreakOpportunities(m_text).toVector();
    const QStringView text(m_text);
    for (int p : qAsConst(breaks.positions)) {
        const QStringView left = text.left(p);
        const QStringView right = text.mid(p);
        CurrentSceneSubtitleBreaks::BreakReach reach;
        breaks.penalty.append(CurrentSceneSubtitleBreaks::subtitleBreakPenalty(left, right, &reach));
        breaks.leftNeed.append(reach.left);
        breaks.rightNeed.append(reach.right);
    }
    return breaks;
}

int CurrentSceneSubtitleRuler::breakPenalty(int from, int index, int to) const
{
    const int s = trimmedFrom(from, to);
    const int e = trimmedTo(from, to);
    const int p = m_breaks.positions.at(index);
    if (m_inkEnd.at(p) - s >= m_breaks.leftNeed.at(index) && e - m_nextInk.at(p) >= m_breaks.rightNeed.at(index))
        return m_breaks.penalty.at(index);
    const QStringView text(m_text);
    return CurrentSceneSubtitleBreaks::subtitleBreakPenalty(text.mid(s, p - s), text.mid(p, e - p));
}

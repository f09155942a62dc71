#include "CurrentSceneSubtitleRuler.h"

#include "studiodesk/storyboard/CurrentSceneSubtitleBreaks.h"

#include <QTextLayout>

namespace {

// Characters of a shaped piece (at least, up to the next break opportunity)
// and glyphs of a line.
constexpr int kPieceLength = 32;

} // namespace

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
    // A pen position is summed glyph by glyph from the start of its line and
    // of its shaped piece: the text is shaped in pieces cut at break
    // opportunities and laid out in short lines, as one of each over the
    // whole text would cost a step per glyph before every position.
    QTextLayout layout(text, font);
    QVector<QTextLayout::FormatRange> pieces;
    int start = 0;
    for (int p : qAsConst(m_breaks.positions)) {
        if (p - start >= kPieceLength) {
            pieces.append({start, p - start, QTextCharFormat()});
            start = p;
        }
    }
    pieces.append({start, n - start, QTextCharFormat()});
    layout.setFormats(pieces);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setNumColumns(kPieceLength);
    layout.endLayout();
    double lineStart = 0.0;
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        const int from = line.textStart();
        const int to = from + line.textLength();
        const double origin = line.cursorToX(from);
        for (int i = from; i <= to; ++i)
            m_x[i] = lineStart + line.cursorToX(i) - origin;
        lineStart = m_x[to];
    }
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

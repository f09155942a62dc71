#pragma once

#include <QFont>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cmath>

// One caption text shaped once in the caption font, so that the many candidate
// lines cut from it are measured without shaping them again. A stretch's width
// is the advance of its glyphs as they stand in the text, shaped in pieces of
// some 32 characters cut at line-break opportunities: Chinese text measures
// exactly as on its own, Latin text may differ by the kerning across the
// stretch's two ends and across a space between pieces. Line-break
// opportunities are those of the whole text.
class CurrentSceneSubtitleRuler
{
public:
    // text: line ends already turned into spaces, one character for one.
    CurrentSceneSubtitleRuler(const QFont &font, const QString &text);

    const QString &text() const { return m_text; }
    int size() const { return m_text.size(); }

    // The stretch [from, to) without its leading and trailing white space;
    // both give the same position when nothing else is in it. The search
    // asks these for every candidate, so they are table look-ups.
    int trimmedFrom(int from, int to) const { return std::min(m_nextInk.at(from), to); }
    int trimmedTo(int from, int to) const { return std::max(m_inkEnd.at(to), trimmedFrom(from, to)); }
    // The width of the trimmed stretch [from, to); right-to-left runs count
    // the same as left-to-right ones.
    double width(int from, int to) const
    {
        return std::abs(m_x.at(trimmedTo(from, to)) - m_x.at(trimmedFrom(from, to)));
    }

    // Ascending line-break opportunities strictly inside the text.
    const QVector<int> &breaks() const { return m_breaks.positions; }
    // The index into breaks() of the first opportunity at or above a position.
    int firstBreakFrom(int position) const { return m_breaksBefore.at(position); }
    // The cost of breaking the trimmed stretch [from, to) at breaks()[index]:
    // the break penalty of its two sides, looked up when each side holds all
    // the characters the penalty reads.
    int breakPenalty(int from, int index, int to) const;

private:
    struct Breaks
    {
        QVector<int> positions;
        QVector<int> penalty;      // with the whole text on either side
        QVector<int> leftNeed;     // characters the penalty reads left of the break's ink
        QVector<int> rightNeed;    // and right of it
    };

    Breaks measureBreaks() const;

    QString m_text;
    QVector<double> m_x;          // the pen position before each character, and at the end
    QVector<int> m_nextInk;       // first non-space at or after i
    QVector<int> m_inkEnd;        // largest j <= i with a non-space at j - 1, or 0
    Breaks m_breaks;
    QVector<int> m_breaksBefore;  // opportunities below i
};

#include "CurrentSceneSubtitleCues.h"

#include "CurrentSceneSubtitleLayout.h"

#include <QSet>
#include <QVector>

#include <algorithm>
#include <limits>

namespace {

constexpr double kCueCost = 100.0;
constexpr double kOverflowCost = 100000.0;
constexpr int kPauseRelief = 60;
constexpr qint64 kReliefPauseMs = 500;
constexpr qint64 kShortCueMs = 800;
constexpr double kUnreachable = std::numeric_limits<double>::max();

const QStringList kAbbreviations = {"mr.", "mrs.", "ms.", "dr.", "prof.", "sr.", "jr.", "e.g.", "i.e.", "vs.", "etc."};

bool isSpaceOrMark(QChar c)
{
    return c.isSpace() || c.isPunct();
}

// Whether text[from, to) holds anything but white space and punctuation.
bool holdsWordCharacter(const QString &text, int from, int to)
{
    for (int i = from; i < to; ++i) {
        if (!isSpaceOrMark(text.at(i)))
            return true;
    }
    return false;
}

bool isAsciiLetterOrDigit(QChar c)
{
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

bool isAsciiLetter(QChar c)
{
    return c.unicode() < 0x80 && c.isLetter();
}

// "u.s.", "a.m.": short runs of ASCII letters and at least two dots.
bool isDottedInitials(const QString &word)
{
    if (word.count(QLatin1Char('.')) < 2 || word.size() > 8)
        return false;
    return std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c == QLatin1Char('.') || isAsciiLetter(c); });
}

bool holdsHanCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF; });
}

// The pieces of one unit, their text offsets aligned with the words; false
// when a word cannot be trusted (not found in order, out of time or unit).
bool alignWords(const CurrentSceneSubtitleUnit &unit, QVector<int> &offsets)
{
    const QString &text = unit.text;
    int cursor = 0;
    qint64 prevStart = unit.startMs;
    qint64 prevEnd = unit.startMs;
    for (const auto &word : unit.words) {
        const QString w = word.text.trimmed();
        const int idx = w.isEmpty() ? -1 : text.indexOf(w, cursor, Qt::CaseSensitive);
        if (idx < 0 || holdsWordCharacter(text, cursor, idx) || word.startMs < prevStart || word.endMs < prevEnd
            || word.startMs >= word.endMs || word.endMs > unit.endMs)
            return false;
        offsets.append(idx);
        cursor = idx + w.size();
        prevStart = word.startMs;
        prevEnd = word.endMs;
    }
    return !holdsWordCharacter(text, cursor, text.size());
}

// A piece joins the one before when the two halves of one Latin word meet
// at a place where the line may not break.
bool joinsPrevious(const QString &unitText, int s, const QString &pieceText)
{
    if (s <= 0 || pieceText.isEmpty())
        return false;
    const QChar first = pieceText.front();
    const QChar before = unitText.at(s - 1);
    if (first.unicode() > 0xFF || before.unicode() > 0xFF || first.isSpace() || before.isSpace())
        return false;
    return !(before == QLatin1Char('.') && s >= 2 && unitText.at(s - 2).unicode() > 0x7F);
}

// Cuts one sentence group into cues by a least-cost search from its end.
class CueSegmenter
{
public:
    CueSegmenter(const CurrentSceneSubtitleLayout &layout, double searchWidth)
        : m_layout(layout), m_searchWidth(searchWidth)
    {
    }

    void segment(const QList<CurrentSceneSubtitlePiece> &p, QList<CurrentSceneSubtitleCue> &cues) const;

private:
    CurrentSceneSubtitleCue makeCue(const QList<CurrentSceneSubtitlePiece> &p, int a, int b) const;

    const CurrentSceneSubtitleLayout &m_layout;
    double m_searchWidth;
};

CurrentSceneSubtitleCue CueSegmenter::makeCue(const QList<CurrentSceneSubtitlePiece> &p, int a, int b) const
{
    QString text;
    QList<int> preferred;
    for (int k = a; k < b; ++k) {
        text += p.at(k).text;
        if (k < b - 1)
            preferred.append(text.size());
    }
    return {m_layout.formatSubtitleCueText(text, preferred), p.at(a).startMs, p.at(b - 1).endMs};
}

void CueSegmenter::segment(const QList<CurrentSceneSubtitlePiece> &p, QList<CurrentSceneSubtitleCue> &cues) const
{
    const int n = p.size();
    if (n == 0)
        return;
    QString all;
    for (const CurrentSceneSubtitlePiece &piece : p)
        all += piece.text;
    if (m_layout.subtitleCaptionFits(all)) {
        cues.append(makeCue(p, 0, n));
        return;
    }

    QVector<int> brk(n + 1, 0);
    for (int i = 1; i < n; ++i) {
        brk[i] = CurrentSceneSubtitleLayout::subtitleBreakPenalty(p.at(i - 1).text, p.at(i).text);
        if (brk[i] < CurrentSceneSubtitleLayout::DiscouragedBreak && p.at(i).startMs - p.at(i - 1).endMs >= kReliefPauseMs)
            brk[i] = std::max(0, brk[i] - kPauseRelief);
    }
    const auto allowed = [&brk](int k) { return brk[k] < CurrentSceneSubtitleLayout::ForbiddenBreak; };

    QVector<double> best(n + 1, kUnreachable);
    QVector<int> next(n + 1, -1);
    best[n] = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        if (i > 0 && !allowed(i))
            continue;   // no cue starts inside an unbreakable pair
        int j = i + 1;
        while (j < n && !allowed(j))
            ++j;
        QString text;
        for (int k = i + 1; k <= n; ++k) {
            text += p.at(k - 1).text;
            if (k < j)
                continue;
            const bool tooWide = m_layout.textWidth(text.trimmed()) > m_searchWidth;
            if (tooWide && k > j)
                break;
            if (!allowed(k) || best[k] == kUnreachable)
                continue;
            const bool fits = !tooWide && m_layout.subtitleCaptionFits(text);
            if (!fits && k != j)
                continue;
            const qint64 end = k < n ? std::min(p.at(k - 1).endMs, p.at(k).startMs) : p.at(k - 1).endMs;
            const double cost = best[k] + kCueCost + brk[k] + subtitleDurationPenalty(text, end - p.at(i).startMs)
                + (fits ? 0.0 : kOverflowCost);
            if (cost < best[i]) {
                best[i] = cost;
                next[i] = k;
            }
        }
    }

    for (int i = 0; i < n;) {
        const int k = next[i] > i ? next[i] : n;
        cues.append(makeCue(p, i, k));
        i = k;
    }
}

} // namespace

QList<CurrentSceneSubtitlePiece> splitSubtitleUnit(const CurrentSceneSubtitleUnit &unit)
{
    const CurrentSceneSubtitlePiece whole{unit.text, unit.startMs, unit.endMs};
    QVector<int> offsets;
    if (unit.words.isEmpty() || !alignWords(unit, offsets))
        return {whole};

    const QString &text = unit.text;
    const int n = offsets.size();
    // Opening quotes and brackets travel with the word they open.
    for (int i = 1; i < n; ++i) {
        const int previousEnd = offsets[i - 1] + unit.words.at(i - 1).text.trimmed().size();
        while (offsets[i] > previousEnd && CurrentSceneSubtitleLayout::isOpeningMark(text.at(offsets[i] - 1)))
            --offsets[i];
    }

    const QList<int> breaks = CurrentSceneSubtitleLayout::lineBreakOpportunities(text);
    const QSet<int> breakSet(breaks.cbegin(), breaks.cend());
    QList<CurrentSceneSubtitlePiece> pieces;
    for (int j = 0; j < n; ++j) {
        const int s = j == 0 ? 0 : offsets[j];
        const int e = j + 1 < n ? offsets[j + 1] : text.size();
        const QString pieceText = text.mid(s, e - s);
        const qint64 start = j == 0 ? unit.startMs : unit.words.at(j).startMs;
        const qint64 end = j == n - 1 ? unit.endMs : unit.words.at(j).endMs;
        const bool joined = joinsPrevious(text, s, pieceText);
        if (!pieces.isEmpty() && ((!breakSet.contains(s) && joined) || pieces.last().startMs == start)) {
            pieces.last().text += pieceText;
            pieces.last().endMs = end;
        } else {
            pieces.append({pieceText, start, end});
        }
    }
    return pieces;
}

bool isSubtitleSentenceEnd(const QString &text, const QString &next, bool moreInUnit)
{
    const QString t = CurrentSceneSubtitleLayout::withoutClosingMarks(text.trimmed()).trimmed();
    if (t.isEmpty())
        return false;
    if (CurrentSceneSubtitleLayout::isSentenceEndMark(t.back()))
        return true;
    if (!t.endsWith(QLatin1Char('.')))
        return false;
    const bool nextHoldsText = !next.trimmed().isEmpty();
    if (moreInUnit && nextHoldsText) {
        const QString w = t.mid(t.lastIndexOf(QLatin1Char(' ')) + 1).toLower();
        if (kAbbreviations.contains(w) || (w.size() == 2 && isAsciiLetter(w.front())) || isDottedInitials(w))
            return false;
    }
    const bool textEndsWithDot = text.endsWith(QLatin1Char('.'));
    const QChar beforeDot = t.size() >= 2 ? t.at(t.size() - 2) : QChar();
    if (textEndsWithDot && t.size() >= 2 && beforeDot.isDigit() && !next.isEmpty() && next.front().isDigit())
        return false;   // a decimal point
    if (moreInUnit && textEndsWithDot && t.size() >= 2 && !next.isEmpty() && isAsciiLetterOrDigit(beforeDot)
        && isAsciiLetterOrDigit(next.front()))
        return false;   // a dot inside a file or domain name
    return true;
}

double subtitleDurationPenalty(const QString &text, qint64 durationMs)
{
    const auto count = std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !isSpaceOrMark(c); });
    const double limit = holdsHanCharacter(text) ? 9.0 : 20.0;
    const double duration = static_cast<double>(durationMs);
    const double rate = static_cast<double>(count) * 1000.0 / std::max(1.0, duration);
    return std::max(0.0, static_cast<double>(kShortCueMs) - duration) / 4.0
        + std::min(150.0, std::max(0.0, rate - limit) * 3.0);
}

QList<CurrentSceneSubtitleCue> buildSubtitleCues(const QList<CurrentSceneSubtitleUnit> &units, const QSize &outputSize)
{
    if (outputSize.width() < 1 || outputSize.height() < 1)
        return {};

    QList<CurrentSceneSubtitlePiece> pieces;
    QVector<bool> lastOfUnit;
    qint64 prevStart = -1;
    qint64 prevEnd = 0;
    for (int u = 0; u < units.size(); ++u) {
        const CurrentSceneSubtitleUnit &unit = units.at(u);
        if (unit.text.trimmed().isEmpty() || unit.startMs < 0 || unit.startMs >= unit.endMs
            || unit.startMs < prevStart || unit.endMs < prevEnd)
            return {};   // one bad unit invalidates all
        prevStart = unit.startMs;
        prevEnd = unit.endMs;
        // A unit overlapped by the next keeps its words together.
        const bool overlapped = u + 1 < units.size() && units.at(u + 1).startMs < unit.endMs;
        const QList<CurrentSceneSubtitlePiece> unitPieces =
            overlapped ? QList<CurrentSceneSubtitlePiece>{{unit.text, unit.startMs, unit.endMs}} : splitSubtitleUnit(unit);
        for (int k = 0; k < unitPieces.size(); ++k) {
            const CurrentSceneSubtitlePiece &piece = unitPieces.at(k);
            const bool last = k == unitPieces.size() - 1;
            if (!pieces.isEmpty() && pieces.last().startMs == piece.startMs) {
                pieces.last().text += piece.text;
                pieces.last().endMs = std::max(pieces.last().endMs, piece.endMs);
                lastOfUnit.last() = last;
            } else {
                pieces.append(piece);
                lastOfUnit.append(last);
            }
        }
    }

    const CurrentSceneSubtitleLayout layout(outputSize);
    const CueSegmenter segmenter(layout, 2.0 * layout.subtitleTextAreaWidth());
    QList<CurrentSceneSubtitleCue> cues;
    QList<CurrentSceneSubtitlePiece> group;
    for (int k = 0; k < pieces.size(); ++k) {
        group.append(pieces.at(k));
        const QString next = k + 1 < pieces.size() ? pieces.at(k + 1).text : QString();
        if (isSubtitleSentenceEnd(pieces.at(k).text, next, !lastOfUnit.at(k))) {
            segmenter.segment(group, cues);
            group.clear();
        }
    }
    segmenter.segment(group, cues);

    for (int c = 0; c + 1 < cues.size(); ++c)
        cues[c].endMs = std::min(cues.at(c).endMs, cues.at(c + 1).startMs);
    return cues;
}

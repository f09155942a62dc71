#include "CurrentSceneSubtitleCues.h"

#include "studiodesk/storyboard/CurrentSceneSubtitleBreaks.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleLayout.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleRuler.h"

#include <QVector>

#include <algorithm>
#include <limits>
#include <vector>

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

bool isHanCharacter(QChar c)
{
    return c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF;
}

double durationPenalty(qint64 readCharacters, bool han, qint64 durationMs)
{
    const double limit = han ? 9.0 : 20.0;
    const double duration = static_cast<double>(durationMs);
    const double rate = static_cast<double>(readCharacters) * 1000.0 / std::max(1.0, duration);
    return std::max(0.0, static_cast<double>(kShortCueMs) - duration) / 4.0
        + std::min(150.0, std::max(0.0, rate - limit) * 3.0);
}

// Running counts over a text, so that any stretch is weighed in constant time.
struct ReadingCounts
{
    explicit ReadingCounts(const QString &text) : read(text.size() + 1, 0), han(text.size() + 1, 0)
    {
        for (int i = 0; i < text.size(); ++i) {
            read[i + 1] = read[i] + (isSpaceOrMark(text.at(i)) ? 0 : 1);
            han[i + 1] = han[i] + (isHanCharacter(text.at(i)) ? 1 : 0);
        }
    }

    double penalty(int from, int to, qint64 durationMs) const
    {
        return durationPenalty(read[to] - read[from], han[to] > han[from], durationMs);
    }

    QVector<int> read;   // characters neither white space nor punctuation before i
    QVector<int> han;
};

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

// One sentence group measured once: every candidate cue is a stretch of its
// text, the pieces' texts placed end to end.
struct PieceGroup
{
    PieceGroup(const CurrentSceneSubtitlePiece *groupPieces, int count, const CurrentSceneSubtitleLayout &layout)
        : pieces(groupPieces), at(count + 1, 0), ruler(layout.subtitleFont(), joined(groupPieces, at)),
          reading(ruler.text())
    {
    }

    static QString joined(const CurrentSceneSubtitlePiece *pieces, QVector<int> &at)
    {
        QString text;
        for (int i = 0; i + 1 < at.size(); ++i) {
            text += pieces[i].text;
            at[i + 1] = text.size();
        }
        return CurrentSceneSubtitleLayout::lineEndsAsSpaces(text);
    }

    const CurrentSceneSubtitlePiece *pieces;
    QVector<int> at;   // where each piece starts in the text, and its end
    CurrentSceneSubtitleRuler ruler;
    ReadingCounts reading;
};

// Cuts one sentence group into cues by a least-cost search from its end.
class CueSegmenter
{
public:
    CueSegmenter(const CurrentSceneSubtitleLayout &layout, double searchWidth)
        : m_layout(layout), m_searchWidth(searchWidth)
    {
    }

    // Appends the cues of the n pieces from p on.
    void segment(const CurrentSceneSubtitlePiece *p, int n, QList<CurrentSceneSubtitleCue> &cues) const;

private:
    CurrentSceneSubtitleCue makeCue(const PieceGroup &group, int a, int b) const;

    const CurrentSceneSubtitleLayout &m_layout;
    double m_searchWidth;
};

CurrentSceneSubtitleCue CueSegmenter::makeCue(const PieceGroup &group, int a, int b) const
{
    // Where one piece ends and the next begins, so a two-line caption breaks between timed pieces.
    QList<int> preferred;
    for (int k = a + 1; k < b; ++k)
        preferred.append(group.at[k] - group.at[a]);
    return {m_layout.formatSubtitleCueText(group.ruler, group.at[a], group.at[b], preferred),
            group.pieces[a].startMs, group.pieces[b - 1].endMs};
}

void CueSegmenter::segment(const CurrentSceneSubtitlePiece *p, int n, QList<CurrentSceneSubtitleCue> &cues) const
{
    if (n == 0)
        return;
    const PieceGroup group(p, n, m_layout);
    const QVector<int> &at = group.at;
    if (m_layout.subtitleCaptionFits(group.ruler, 0, at[n])) {
        cues.append(makeCue(group, 0, n));
        return;
    }

    std::vector<int> brk(n + 1, 0);
    for (int i = 1; i < n; ++i) {
        brk[i] = CurrentSceneSubtitleBreaks::subtitleBreakPenalty(p[i - 1].text, p[i].text);
        if (brk[i] < CurrentSceneSubtitleBreaks::DiscouragedBreak && p[i].startMs - p[i - 1].endMs >= kReliefPauseMs)
            brk[i] = std::max(0, brk[i] - kPauseRelief);
    }
    const auto allowed = [&brk](int k) { return brk[k] < CurrentSceneSubtitleBreaks::ForbiddenBreak; };

    std::vector<double> best(n + 1, kUnreachable);
    std::vector<int> next(n + 1, -1);
    best[n] = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        if (i > 0 && !allowed(i))
            continue;   // no cue starts inside an unbreakable pair
        int j = i + 1;
        while (j < n && !allowed(j))
            ++j;
        // The nearest end j is always a candidate; past it, the search stops at
        // the first stretch wider than the search width, which keeps it linear.
        int cut = j + 1;
        while (cut <= n && group.ruler.width(at[i], at[cut]) <= m_searchWidth)
            ++cut;
        // Longest first, so that the fit is tested only where the cost could
        // still win; among equal costs the shortest cue wins.
        for (int k = cut - 1; k >= j; --k) {
            if (!allowed(k) || best[k] == kUnreachable)
                continue;
            const double withoutReading = best[k] + kCueCost + brk[k];
            if (withoutReading > best[i])
                continue;   // the reading penalty only adds
            const qint64 end = k < n ? std::min(p[k - 1].endMs, p[k].startMs) : p[k - 1].endMs;
            const double cost = withoutReading + group.reading.penalty(at[i], at[k], end - p[i].startMs);
            if (cost > best[i])
                continue;
            const bool tooWide = group.ruler.width(at[i], at[k]) > m_searchWidth;
            const bool fits = !tooWide && m_layout.subtitleCaptionFits(group.ruler, at[i], at[k]);
            if (!fits && k != j)
                continue;
            const double total = fits ? cost : cost + kOverflowCost;
            if (total <= best[i]) {
                best[i] = total;
                next[i] = k;
            }
        }
    }

    for (int i = 0; i < n;) {
        const int k = next[i] > i ? next[i] : n;
        cues.append(makeCue(group, i, k));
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
        while (offsets[i] > previousEnd && CurrentSceneSubtitleBreaks::isOpeningMark(text.at(offsets[i] - 1)))
            --offsets[i];
    }

    QVector<bool> breaksAt(text.size() + 1, false);
    for (int p : CurrentSceneSubtitleBreaks::lineBreakOpportunities(text))
        breaksAt[p] = true;
    QList<CurrentSceneSubtitlePiece> pieces;
    for (int j = 0; j < n; ++j) {
        const int s = j == 0 ? 0 : offsets[j];
        const int e = j + 1 < n ? offsets[j + 1] : text.size();
        const QString pieceText = text.mid(s, e - s);
        const qint64 start = j == 0 ? unit.startMs : unit.words.at(j).startMs;
        const qint64 end = j == n - 1 ? unit.endMs : unit.words.at(j).endMs;
        const bool joined = joinsPrevious(text, s, pieceText);
        if (!pieces.isEmpty() && ((!breaksAt.at(s) && joined) || pieces.last().startMs == start)) {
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
    const QStringView t = CurrentSceneSubtitleBreaks::withoutClosingMarks(QStringView(text).trimmed()).trimmed();
    if (t.isEmpty())
        return false;
    if (CurrentSceneSubtitleBreaks::isSentenceEndMark(t.back()))
        return true;
    if (!t.endsWith(QLatin1Char('.')))
        return false;
    const bool nextHoldsText = !next.trimmed().isEmpty();
    if (moreInUnit && nextHoldsText) {
        const QString w = t.mid(t.lastIndexOf(QLatin1Char(' ')) + 1).toString().toLower();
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
    return ReadingCounts(text).penalty(0, text.size(), durationMs);
}

QList<CurrentSceneSubtitleCue> buildSubtitleCues(const QList<CurrentSceneSubtitleUnit> &units, const QSize &outputSize)
{
    if (outputSize.width() < 1 || outputSize.height() < 1)
        return {};

    QVector<CurrentSceneSubtitlePiece> pieces;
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
    int group = 0;   // the first piece of the sentence being collected
    for (int k = 0; k < pieces.size(); ++k) {
        const QString next = k + 1 < pieces.size() ? pieces.at(k + 1).text : QString();
        if (isSubtitleSentenceEnd(pieces.at(k).text, next, !lastOfUnit.at(k))) {
            segmenter.segment(pieces.constData() + group, k + 1 - group, cues);
            group = k + 1;
        }
    }
    segmenter.segment(pieces.constData() + group, pieces.size() - group, cues);

    for (int c = 0; c + 1 < cues.size(); ++c)
        cues[c].endMs = std::min(cues.at(c).endMs, cues.at(c + 1).startMs);
    return cues;
}

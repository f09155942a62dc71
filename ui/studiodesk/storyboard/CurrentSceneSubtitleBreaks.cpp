/*
 * Rates a possible line break by looking only at the characters and words that meet there. The
 * trimmed sides pass through a chain of tests in which the first match decides, so the order of
 * the tests is part of the rules. Word lists are consulted only for a short run of letters next to
 * the break, which bounds the work on long texts. Finding the positions is separate: Qt's line
 * boundary finder supplies them, and the penalty then ranks or forbids them.
 */
#include "CurrentSceneSubtitleBreaks.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Straight quotes look the same on both sides, so they stand in both the closing and the opening
// list, and for the same reason in neither of the forbidden lists below.
const QString kClosingMarks = QStringLiteral("\"'\u201D\u2019\u300D\u300F\uFF09)]}");
const QString kOpeningMarks = QStringLiteral("\"'\u201C\u2018\u300C\u300E\uFF08([{");
const QString kSentenceEndMarks = QStringLiteral("\u3002\uFF01\uFF1F!?");
const QString kLineStartForbidden = QStringLiteral(
    "!,.:;?)]}\u3001\u3002\uFF01\uFF0C\uFF1A\uFF1B\uFF1F\uFF09\u201D\u2019\u300D\u300F\u300B");
const QString kLineEndForbidden = QStringLiteral("([{\uFF08\u201C\u2018\u300C\u300E\u300A");
const QString kParticlesAfter = QStringLiteral("\u7684\u5730\u5F97\u628A\u88AB\u4E0E\u548C\u53CA");
const QString kParticlesBefore = QStringLiteral("\u7684\u5730\u5F97\u4E86");
const QString kUnitCharacters = QStringLiteral("%\u5143\u7C73\u79D2\u5206\u5C81\u5E74\u6708\u65E5\u70B9");
const QChar kIdeographicComma(0x3001);

const QStringList kFunctionWords = {
    "a", "an", "the", "of", "to", "in", "on", "at", "for", "with", "from", "and", "or", "but", "not",
    "is", "are", "was", "were", "will", "can", "could", "would", "should", "has", "have", "had", "my", "your", "our"};
const QStringList kUnitWords = {"ms", "s", "kg", "g", "km", "m", "cm", "mb", "gb", "hz", "fps"};
const QStringList kConjunctions = {"and", "but", "because", "when", "if"};
// "because": a longer run of letters is none of the words above.
constexpr int kLongestListedWord = 7;

// The lists hold ASCII words; besides ASCII letters only İ and the Kelvin sign
// lower-case to ASCII, so a run with any other letter (Chinese) is no word.
bool mayLowerToAscii(QChar c)
{
    return (c.unicode() < 0x80 && c.isLetter()) || c.unicode() == 0x0130 || c.unicode() == 0x212A;
}

bool isListedWord(const QStringList &words, QStringView run)
{
    return !run.isEmpty() && words.contains(run.toString().toLower());
}

// The run of letters at one end of a text when it may be a listed word, else
// empty; read from that end no further than needed, `examined` characters.
QStringView wordRunAtEnd(QStringView text, bool atStart, int &examined)
{
    int run = 0;
    examined = 0;
    while (run < text.size()) {
        const QChar c = text.at(atStart ? run : text.size() - 1 - run);
        ++examined;
        if (!c.isLetter())
            break;
        // Gives up on an eighth letter: "because" followed by a space is returned whole, while a
        // longer word yields an empty run, not its first seven letters.
        if (!mayLowerToAscii(c) || run == kLongestListedWord)
            return {};
        ++run;
    }
    return atStart ? text.left(run) : text.right(run);
}

} // namespace

int CurrentSceneSubtitleBreaks::subtitleBreakPenalty(QStringView left, QStringView right, BreakReach *reach)
{
    const QStringView l = left.trimmed();
    const QStringView r = right.trimmed();
    const QStringView unclosed = withoutClosingMarks(l);
    int leftScanned = 0;
    int rightScanned = 0;
    const QStringView leftWord = wordRunAtEnd(l, false, leftScanned);
    const QStringView rightWord = wordRunAtEnd(r, true, rightScanned);
    // Filled in before any return, so the reach also holds for forbidden breaks. For a right side
    // "kg of" the scan reads k, g and the space, giving a right reach of 3.
    if (reach) {
        // The closing marks and the character before them; the word scans.
        const int closing = static_cast<int>(l.size() - unclosed.size()) + 1;
        *reach = {std::max({1, closing, leftScanned}), std::max(1, rightScanned)};
    }
    // Must come before back() and front(), which need a character to read.
    if (l.isEmpty() || r.isEmpty())
        return ForbiddenBreak;
    const QChar last = l.back();
    const QChar first = r.front();
    if (kLineStartForbidden.contains(first) || kLineEndForbidden.contains(last) || last == kIdeographicComma)
        return ForbiddenBreak;
    // Looks behind closing marks, so an ideographic comma inside a closing quote forbids the break
    // as well.
    if (unclosed.endsWith(kIdeographicComma))
        return ForbiddenBreak;
    // Tested before the word rules, so a comma wins over them: "yes," before "and" costs 0, not
    // 40.
    if (unclosed.endsWith(QLatin1Char(',')) || unclosed.endsWith(QChar(0xFF0C)))
        return CommaBreak;
    if (kParticlesAfter.contains(last) || kParticlesBefore.contains(first))
        return DiscouragedBreak;
    // Precedes the conjunction test: "the" before "and" costs 260, although "and" alone would make
    // it 40.
    if (isListedWord(kFunctionWords, leftWord))
        return DiscouragedBreak;
    // Keeps a number with its unit: "3" before "kg" costs 260, as does a digit before one of the
    // unit characters.
    if (last.isDigit() && (isListedWord(kUnitWords, rightWord) || kUnitCharacters.contains(first)))
        return DiscouragedBreak;
    if (isListedWord(kConjunctions, rightWord))
        return ConjunctionBreak;
    return OrdinaryBreak;
}

QList<int> CurrentSceneSubtitleBreaks::lineBreakOpportunities(const QString &text)
{
    QList<int> positions;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    // The finder returns -1 when it runs out, which ends the loop, and the boundary at the end of
    // the text is left out because nothing would follow it.
    for (int p = finder.toNextBoundary(); p > 0 && p < text.size(); p = finder.toNextBoundary())
        positions.append(p);
    return positions;
}

QStringView CurrentSceneSubtitleBreaks::withoutClosingMarks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && kClosingMarks.contains(text.at(end - 1)))
        --end;
    return text.left(end);
}

bool CurrentSceneSubtitleBreaks::isOpeningMark(QChar c)
{
    return kOpeningMarks.contains(c);
}

bool CurrentSceneSubtitleBreaks::isSentenceEndMark(QChar c)
{
    return kSentenceEndMarks.contains(c);
}

#include "CurrentSceneSubtitleLayout.h"

#include "CurrentSceneSubtitleRuler.h"

#include <QTextBoundaryFinder>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

std::atomic<int> &baseFontSize()
{
    static std::atomic<int> size{CurrentSceneSubtitleLayout::kDefaultBaseFontSize};
    return size;
}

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
        if (!mayLowerToAscii(c) || run == kLongestListedWord)
            return {};
        ++run;
    }
    return atStart ? text.left(run) : text.right(run);
}

} // namespace

void CurrentSceneSubtitleLayout::setSubtitleBaseFontSize(int px)
{
    const bool usable = px >= 1 && px <= kMaxBaseFontSize;
    baseFontSize().store(usable ? px : kDefaultBaseFontSize);
}

int CurrentSceneSubtitleLayout::subtitleBaseFontSize()
{
    return baseFontSize().load();
}

QString CurrentSceneSubtitleLayout::lineEndsAsSpaces(const QString &text)
{
    QString spaced = text;
    for (QChar &c : spaced) {
        const ushort u = c.unicode();
        if (u == 0x000D || u == 0x000A || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return spaced;
}

QString CurrentSceneSubtitleLayout::normalizeSubtitleText(const QString &text)
{
    return lineEndsAsSpaces(text).trimmed();
}

int CurrentSceneSubtitleLayout::subtitleBreakPenalty(QStringView left, QStringView right, BreakReach *reach)
{
    const QStringView l = left.trimmed();
    const QStringView r = right.trimmed();
    const QStringView unclosed = withoutClosingMarks(l);
    int leftScanned = 0;
    int rightScanned = 0;
    const QStringView leftWord = wordRunAtEnd(l, false, leftScanned);
    const QStringView rightWord = wordRunAtEnd(r, true, rightScanned);
    if (reach) {
        // The closing marks and the character before them; the word scans.
        const int closing = static_cast<int>(l.size() - unclosed.size()) + 1;
        *reach = {std::max({1, closing, leftScanned}), std::max(1, rightScanned)};
    }
    if (l.isEmpty() || r.isEmpty())
        return ForbiddenBreak;
    const QChar last = l.back();
    const QChar first = r.front();
    if (kLineStartForbidden.contains(first) || kLineEndForbidden.contains(last) || last == kIdeographicComma)
        return ForbiddenBreak;
    if (unclosed.endsWith(kIdeographicComma))
        return ForbiddenBreak;
    if (unclosed.endsWith(QLatin1Char(',')) || unclosed.endsWith(QChar(0xFF0C)))
        return CommaBreak;
    if (kParticlesAfter.contains(last) || kParticlesBefore.contains(first))
        return DiscouragedBreak;
    if (isListedWord(kFunctionWords, leftWord))
        return DiscouragedBreak;
    if (last.isDigit() && (isListedWord(kUnitWords, rightWord) || kUnitCharacters.contains(first)))
        return DiscouragedBreak;
    if (isListedWord(kConjunctions, rightWord))
        return ConjunctionBreak;
    return OrdinaryBreak;
}

QList<int> CurrentSceneSubtitleLayout::lineBreakOpportunities(const QString &text)
{
    QList<int> positions;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (int p = finder.toNextBoundary(); p > 0 && p < text.size(); p = finder.toNextBoundary())
        positions.append(p);
    return positions;
}

QStringView CurrentSceneSubtitleLayout::withoutClosingMarks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && kClosingMarks.contains(text.at(end - 1)))
        --end;
    return text.left(end);
}

bool CurrentSceneSubtitleLayout::isOpeningMark(QChar c)
{
    return kOpeningMarks.contains(c);
}

bool CurrentSceneSubtitleLayout::isSentenceEndMark(QChar c)
{
    return kSentenceEndMarks.contains(c);
}

QFont CurrentSceneSubtitleLayout::captionFont(int pixelSize)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setItalic(false);
    font.setWeight(63);
    font.setPixelSize(pixelSize);
    return font;
}

CurrentSceneSubtitleLayout::CurrentSceneSubtitleLayout(const QSize &outputSize)
    : m_outputSize(outputSize),
      m_scale(outputSize.width() < outputSize.height() ? outputSize.width() / 720.0 : outputSize.width() / 1280.0),
      m_textAreaWidth(0.85 * outputSize.width()),
      m_lineWidth(std::max(1.0, m_textAreaWidth - 2.0 * (std::max(1.5, 2.5 * m_scale) + 0.5))),
      m_font(captionFont(std::max(1, static_cast<int>(std::floor(subtitleBaseFontSize() * m_scale + 0.5))))),
      m_metrics(m_font)
{
}

bool CurrentSceneSubtitleLayout::subtitleCaptionFits(const QString &text) const
{
    const CurrentSceneSubtitleRuler ruler(m_font, lineEndsAsSpaces(text));
    return subtitleCaptionFits(ruler, 0, ruler.size());
}

bool CurrentSceneSubtitleLayout::subtitleCaptionFits(const CurrentSceneSubtitleRuler &ruler, int from, int to) const
{
    const int s = ruler.trimmedFrom(from, to);
    const int e = ruler.trimmedTo(from, to);
    const double width = ruler.width(s, e);
    if (width <= m_lineWidth)
        return true;
    if (width > 2.0 * m_lineWidth + 1.0)
        return false;
    // Every break is tried; the most balanced first (outwards from the middle),
    // so the usual case stops early.
    const QVector<int> &breaks = ruler.breaks();
    const int first = ruler.firstBreakFrom(s + 1);
    const int end = ruler.firstBreakFrom(e);
    const auto imbalance = [&](int index) { return std::abs(2 * breaks.at(index) - s - e); };
    int after = std::clamp(ruler.firstBreakFrom((s + e + 1) / 2), first, end);
    int before = after - 1;
    while (before >= first || after < end) {
        const bool takeBefore = after >= end || (before >= first && imbalance(before) <= imbalance(after));
        const int index = takeBefore ? before-- : after++;
        const int p = breaks.at(index);
        if (ruler.breakPenalty(s, index, e) < ForbiddenBreak && ruler.width(s, p) <= m_lineWidth
            && ruler.width(p, e) <= m_lineWidth)
            return true;
    }
    return false;
}

QString CurrentSceneSubtitleLayout::layoutSubtitleCaption(const QString &text, const QList<int> &preferred,
                                                          bool relaxed) const
{
    const CurrentSceneSubtitleRuler ruler(m_font, lineEndsAsSpaces(text));
    return layoutSubtitleCaption(ruler, 0, ruler.size(), preferred, relaxed);
}

QString CurrentSceneSubtitleLayout::layoutSubtitleCaption(const CurrentSceneSubtitleRuler &ruler, int from, int to,
                                                          const QList<int> &preferred, bool relaxed) const
{
    const int s = ruler.trimmedFrom(from, to);
    const int e = ruler.trimmedTo(from, to);
    const QString l = ruler.text().mid(s, e - s);
    const double width = ruler.width(s, e);
    if (width <= m_lineWidth)
        return l;
    if (!relaxed && width > 2.0 * m_lineWidth + 1.0)
        return QString();

    // Preferred positions count from `from`, white space it starts with included.
    int bestBreak = -1;
    double bestCost = std::numeric_limits<double>::max();
    const QVector<int> &breaks = ruler.breaks();
    for (int index = ruler.firstBreakFrom(s + 1), end = ruler.firstBreakFrom(e); index < end; ++index) {
        const int b = breaks.at(index);
        const int penalty = ruler.breakPenalty(s, index, e);
        if (penalty >= ForbiddenBreak)
            continue;   // also where one side is blank
        const double lw = ruler.width(s, b);
        const double rw = ruler.width(b, e);
        const double widest = std::max(lw, rw);
        if (!relaxed && widest > m_lineWidth)
            continue;
        double cost = penalty + std::abs(lw - rw) / m_lineWidth * 30.0;
        if (!preferred.isEmpty() && !preferred.contains(b - from))
            cost += 500.0;
        if (relaxed)
            cost += widest / m_lineWidth * 1000.0;
        if (cost < bestCost) {
            bestCost = cost;
            bestBreak = b;
        }
    }
    if (bestBreak < 0)
        return relaxed ? l : QString();
    return l.left(bestBreak - s) + QLatin1Char('\n') + l.mid(bestBreak - s);
}

QString CurrentSceneSubtitleLayout::formatSubtitleCueText(const QString &text, const QList<int> &preferred) const
{
    const CurrentSceneSubtitleRuler ruler(m_font, lineEndsAsSpaces(text));
    return formatSubtitleCueText(ruler, 0, ruler.size(), preferred);
}

QString CurrentSceneSubtitleLayout::formatSubtitleCueText(const CurrentSceneSubtitleRuler &ruler, int from, int to,
                                                          const QList<int> &preferred) const
{
    const QString strict = layoutSubtitleCaption(ruler, from, to, preferred, false);
    return strict.isEmpty() ? layoutSubtitleCaption(ruler, from, to, preferred, true) : strict;
}

double CurrentSceneSubtitleLayout::subtitleBottomMargin() const
{
    const double outlineAllowance = std::max(1.5, 2.5 * m_scale) + 0.5;
    return std::max(64.0 * m_scale, outlineAllowance + 2.0 * m_scale);
}

QPainterPath CurrentSceneSubtitleLayout::subtitleTextPath(const QString &text) const
{
    const double width = m_outputSize.width();
    const double height = m_outputSize.height();
    if (text.trimmed().isEmpty() || width < 1 || height < 1)
        return QPainterPath();
    const bool needsLayout = text.count(QLatin1Char('\n')) > 1 || text.contains(QLatin1Char('\r'))
        || text.contains(QChar(0x2028)) || text.contains(QChar(0x2029));
    const QStringList lines = (needsLayout ? formatSubtitleCueText(text, {}) : text).split(QLatin1Char('\n'));
    QPainterPath path;
    for (int i = 0; i < lines.size(); ++i) {
        QPainterPath line;
        line.addText(QPointF(0, m_metrics.ascent() + i * m_metrics.lineSpacing()), m_font, lines.at(i).trimmed());
        line.translate(-line.boundingRect().center().x(), 0);
        path.addPath(line);
    }
    if (path.isEmpty())
        return path;
    const QRectF bounds = path.boundingRect();
    const double fit = std::min({1.0, m_lineWidth / bounds.width(), 0.8 * height / bounds.height()});
    if (fit < 1)
        path = QTransform::fromScale(fit, fit).map(path);
    path.translate(width / 2, height - subtitleBottomMargin() - path.boundingRect().bottom());
    return path;
}

#include "CurrentSceneSubtitleLayout.h"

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
// Enough for the search over the longest narration (300 characters, each a
// piece, about 60 to a window); a layout kept longer starts afresh.
constexpr int kMaxRememberedWidths = 65536;

const QStringList kFunctionWords = {
    "a", "an", "the", "of", "to", "in", "on", "at", "for", "with", "from", "and", "or", "but", "not",
    "is", "are", "was", "were", "will", "can", "could", "would", "should", "has", "have", "had", "my", "your", "our"};
const QStringList kUnitWords = {"ms", "s", "kg", "g", "km", "m", "cm", "mb", "gb", "hz", "fps"};
const QStringList kConjunctions = {"and", "but", "because", "when", "if"};

QString trailingLetters(const QString &text)
{
    int start = text.size();
    while (start > 0 && text.at(start - 1).isLetter())
        --start;
    return text.mid(start).toLower();
}

QString leadingLetters(const QString &text)
{
    int end = 0;
    while (end < text.size() && text.at(end).isLetter())
        ++end;
    return text.left(end).toLower();
}

int leadingSpaces(const QString &text)
{
    int lead = 0;
    while (lead < text.size() && text.at(lead).isSpace())
        ++lead;
    return lead;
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

QString CurrentSceneSubtitleLayout::normalizeSubtitleText(const QString &text)
{
    QString normalized = text;
    for (QChar &c : normalized) {
        const ushort u = c.unicode();
        if (u == 0x000D || u == 0x000A || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return normalized.trimmed();
}

int CurrentSceneSubtitleLayout::subtitleBreakPenalty(const QString &left, const QString &right)
{
    const QString l = left.trimmed();
    const QString r = right.trimmed();
    if (l.isEmpty() || r.isEmpty())
        return ForbiddenBreak;
    const QChar last = l.back();
    const QChar first = r.front();
    if (kLineStartForbidden.contains(first) || kLineEndForbidden.contains(last) || last == kIdeographicComma)
        return ForbiddenBreak;
    const QString unclosed = withoutClosingMarks(l);
    if (unclosed.endsWith(kIdeographicComma))
        return ForbiddenBreak;
    if (unclosed.endsWith(QLatin1Char(',')) || unclosed.endsWith(QChar(0xFF0C)))
        return CommaBreak;
    if (kParticlesAfter.contains(last) || kParticlesBefore.contains(first))
        return DiscouragedBreak;
    if (kFunctionWords.contains(trailingLetters(l)))
        return DiscouragedBreak;
    if (last.isDigit() && (kUnitWords.contains(leadingLetters(r)) || kUnitCharacters.contains(first)))
        return DiscouragedBreak;
    if (kConjunctions.contains(leadingLetters(r)))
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

QString CurrentSceneSubtitleLayout::withoutClosingMarks(const QString &text)
{
    int end = text.size();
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

double CurrentSceneSubtitleLayout::textWidth(const QString &text) const
{
    const auto known = m_widths.constFind(text);
    if (known != m_widths.constEnd())
        return known.value();
    if (m_widths.size() >= kMaxRememberedWidths)
        m_widths.clear();
    const double width = m_metrics.horizontalAdvance(text);
    m_widths.insert(text, width);
    return width;
}

bool CurrentSceneSubtitleLayout::subtitleCaptionFits(const QString &text) const
{
    const QString t = normalizeSubtitleText(text);
    const double width = textWidth(t);
    if (width <= m_lineWidth)
        return true;
    if (width > 2.0 * m_lineWidth + 1.0)
        return false;
    // Every break is tried; the most balanced first, so the usual case stops early.
    QList<int> breaks = lineBreakOpportunities(t);
    const int length = t.size();
    std::stable_sort(breaks.begin(), breaks.end(),
                     [length](int a, int b) { return std::abs(2 * a - length) < std::abs(2 * b - length); });
    for (int p : breaks) {
        const QString left = t.left(p).trimmed();
        const QString right = t.mid(p).trimmed();
        if (subtitleBreakPenalty(left, right) < ForbiddenBreak && textWidth(left) <= m_lineWidth
            && textWidth(right) <= m_lineWidth)
            return true;
    }
    return false;
}

QString CurrentSceneSubtitleLayout::layoutSubtitleCaption(const QString &text, const QList<int> &preferred,
                                                          bool relaxed) const
{
    const QString l = normalizeSubtitleText(text);
    const double width = textWidth(l);
    if (width <= m_lineWidth)
        return l;
    if (!relaxed && width > 2.0 * m_lineWidth + 1.0)
        return QString();

    // Preferred positions count in the text as given, breaks in the trimmed one.
    const int lead = leadingSpaces(text);
    QList<int> preferredBreaks;
    for (int p : preferred)
        preferredBreaks.append(p - lead);

    int bestBreak = -1;
    double bestCost = std::numeric_limits<double>::max();
    for (int b : lineBreakOpportunities(l)) {
        const QString left = l.left(b).trimmed();
        const QString right = l.mid(b).trimmed();
        if (left.isEmpty() || right.isEmpty())
            continue;
        const int penalty = subtitleBreakPenalty(left, right);
        if (penalty >= ForbiddenBreak)
            continue;
        const double lw = textWidth(left);
        const double rw = textWidth(right);
        const double widest = std::max(lw, rw);
        if (!relaxed && widest > m_lineWidth)
            continue;
        double cost = penalty + std::abs(lw - rw) / m_lineWidth * 30.0;
        if (!preferredBreaks.isEmpty() && !preferredBreaks.contains(b))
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
    return l.left(bestBreak) + QLatin1Char('\n') + l.mid(bestBreak);
}

QString CurrentSceneSubtitleLayout::formatSubtitleCueText(const QString &text, const QList<int> &preferred) const
{
    const QString strict = layoutSubtitleCaption(text, preferred, false);
    return strict.isEmpty() ? layoutSubtitleCaption(text, preferred, true) : strict;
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

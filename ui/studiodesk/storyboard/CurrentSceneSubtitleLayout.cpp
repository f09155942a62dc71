/*
 * Turns caption text into at most two lines and then into an outline placed on the output picture.
 * Each layout fixes its scale, line width and font when constructed, from the output size and a
 * base font size shared by the whole process. Text goes through a ruler, which supplies widths and
 * break positions; a strict pass demands that both lines fit, and a relaxed pass takes the least
 * bad break when none does. Whatever is still too wide is shrunk when the path is drawn.
 */
#include "CurrentSceneSubtitleLayout.h"

#include "studiodesk/storyboard/CurrentSceneSubtitleBreaks.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleRuler.h"

#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

// A local static is initialised once, on first use, even with several threads; the atomic lets one
// thread set the size while others construct layouts.
std::atomic<int> &baseFontSize()
{
    static std::atomic<int> size{CurrentSceneSubtitleLayout::kDefaultBaseFontSize};
    return size;
}

} // namespace

void CurrentSceneSubtitleLayout::setSubtitleBaseFontSize(int px)
{
    // A value out of range restores the default instead of being clamped. Layouts that already
    // exist keep their font, since the size is read only in the constructor.
    const bool usable = px >= 1 && px <= kMaxBaseFontSize;
    baseFontSize().store(usable ? px : kDefaultBaseFontSize);
}

int CurrentSceneSubtitleLayout::subtitleBaseFontSize()
{
    return baseFontSize().load();
}

QString CurrentSceneSubtitleLayout::lineEndsAsSpaces(const QString &text)
{
    // Replaces one character by one, so the length stays the same and offsets into the original
    // text remain valid; a CR LF pair becomes two spaces.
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

QFont CurrentSceneSubtitleLayout::captionFont(int pixelSize)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setItalic(false);
    font.setWeight(63);
    font.setPixelSize(pixelSize);
    return font;
}

// At 1280 x 720 the scale is 1, the text area 1088 and the line width 1088 - 2 * 3 = 1082; at 720
// x 1280 they are 1, 612 and 606. A square output counts as landscape. Members are initialised in
// the order of their declaration, so m_scale and m_textAreaWidth must be declared before
// m_lineWidth, and m_font before m_metrics.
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
    // A quick refusal before any break is tried. The extra 1.0 is slack for this test only: each
    // half is still held to the line width below.
    if (width > 2.0 * m_lineWidth + 1.0)
        return false;
    // Every break is tried; the most balanced first (outwards from the middle),
    // so the usual case stops early.
    const QVector<int> &breaks = ruler.breaks();
    const int first = ruler.firstBreakFrom(s + 1);
    const int end = ruler.firstBreakFrom(e);
    // Difference in characters, not in width, between the two sides: for s = 0 and e = 10, a break
    // at 4 gives 2 and one at 7 gives 4.
    const auto imbalance = [&](int index) { return std::abs(2 * breaks.at(index) - s - e); };
    int after = std::clamp(ruler.firstBreakFrom((s + e + 1) / 2), first, end);
    int before = after - 1;
    while (before >= first || after < end) {
        // Takes the more balanced of the two neighbours, the left one on a tie. With breaks at 2,
        // 4 and 7 in a text of 10, the order is 4, 7, 2.
        const bool takeBefore = after >= end || (before >= first && imbalance(before) <= imbalance(after));
        const int index = takeBefore ? before-- : after++;
        const int p = breaks.at(index);
        if (ruler.breakPenalty(s, index, e) < CurrentSceneSubtitleBreaks::ForbiddenBreak && ruler.width(s, p) <= m_lineWidth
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
    // An empty result tells the caller that the strict layout failed.
    if (!relaxed && width > 2.0 * m_lineWidth + 1.0)
        return QString();

    // Preferred positions count from `from`, white space it starts with included.
    int bestBreak = -1;
    double bestCost = std::numeric_limits<double>::max();
    const QVector<int> &breaks = ruler.breaks();
    for (int index = ruler.firstBreakFrom(s + 1), end = ruler.firstBreakFrom(e); index < end; ++index) {
        const int b = breaks.at(index);
        const int penalty = ruler.breakPenalty(s, index, e);
        if (penalty >= CurrentSceneSubtitleBreaks::ForbiddenBreak)
            continue;   // also where one side is blank
        const double lw = ruler.width(s, b);
        const double rw = ruler.width(b, e);
        const double widest = std::max(lw, rw);
        if (!relaxed && widest > m_lineWidth)
            continue;
        // The imbalance adds at most 30 in a strict layout: lines of 600 and 500 at a line width
        // of 1082 add about 2.8 to the penalty.
        double cost = penalty + std::abs(lw - rw) / m_lineWidth * 30.0;
        // Outweighs a discouraged break at its most unbalanced, 260 + 30, so in a strict layout a
        // preferred position that fits beats any other.
        if (!preferred.isEmpty() && !preferred.contains(b - from))
            cost += 500.0;
        if (relaxed)
            cost += widest / m_lineWidth * 1000.0;
        if (cost < bestCost) {
            bestCost = cost;
            bestBreak = b;
        }
    }
    // Without a permitted break the relaxed layout keeps everything on one line, however wide, so
    // no text is lost.
    if (bestBreak < 0)
        return relaxed ? l : QString();
    // Break positions count from the start of the ruler's text, hence the subtraction of s. Spaces
    // beside the break stay in the result.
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
    // Must match the allowance taken off the line width in the constructor. The second term below
    // decides only at very small scales; at scale 1 it is 5 against 64.
    const double outlineAllowance = std::max(1.5, 2.5 * m_scale) + 0.5;
    return std::max(64.0 * m_scale, outlineAllowance + 2.0 * m_scale);
}

QPainterPath CurrentSceneSubtitleLayout::subtitleTextPath(const QString &text) const
{
    const double width = m_outputSize.width();
    const double height = m_outputSize.height();
    if (text.trimmed().isEmpty() || width < 1 || height < 1)
        return QPainterPath();
    // A single line feed is taken as a finished two-line layout and kept. More of them, or another
    // kind of line end, cause the text to be laid out again.
    const bool needsLayout = text.count(QLatin1Char('\n')) > 1 || text.contains(QLatin1Char('\r'))
        || text.contains(QChar(0x2028)) || text.contains(QChar(0x2029));
    const QStringList lines = (needsLayout ? formatSubtitleCueText(text, {}) : text).split(QLatin1Char('\n'));
    QPainterPath path;
    for (int i = 0; i < lines.size(); ++i) {
        QPainterPath line;
        line.addText(QPointF(0, m_metrics.ascent() + i * m_metrics.lineSpacing()), m_font, lines.at(i).trimmed());
        // Centres the line's outline on x = 0, so that lines of different widths share an axis and
        // one shift by half the output width places them all.
        line.translate(-line.boundingRect().center().x(), 0);
        path.addPath(line);
    }
    // Text whose glyphs have no outline ends here, before its bounds are used as divisors.
    if (path.isEmpty())
        return path;
    const QRectF bounds = path.boundingRect();
    // The 1.0 prevents enlarging. A path twice the line width gets 0.5, for both directions, so
    // the letters keep their proportions.
    const double fit = std::min({1.0, m_lineWidth / bounds.width(), 0.8 * height / bounds.height()});
    if (fit < 1)
        path = QTransform::fromScale(fit, fit).map(path);
    // Measures the bottom again after scaling, so the lowest outline point rests on the margin: y
    // = 656 for 1280 x 720.
    path.translate(width / 2, height - subtitleBottomMargin() - path.boundingRect().bottom());
    return path;
}

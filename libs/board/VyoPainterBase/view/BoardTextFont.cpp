/*
 * Chooses a board's text font and line height for a text size, and works out where text has to
 * wrap at the board's right edge. Setting a size loads the family and rebuilds the font, while the
 * wrapping helpers are static and depend only on the rectangle and position passed in.
 */
#include "BoardTextFont.h"

#include "VyoPainterBase/view/BoardFontFamilies.h"

#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QGuiApplication>

namespace VyoPainterBase {

namespace {

struct BoardFontSize
{
    int textSize;
    int pixelSize;
    int lineHeight;
};

constexpr BoardFontSize kBoardFontSizes[] = {
    {10, 14, 20}, {14, 18, 24}, {18, 24, 31}, {24, 32, 42}, {36, 48, 62}, {48, 48, 62}, {64, 64, 94},
};

} // namespace

BoardTextFont::BoardTextFont(BoardFontFamilies *families)
    : m_families(families ? families : &BoardFontFamilies::instance())
{
}

// A changed font type or folder reaches the stored font only through the next call of this.
void BoardTextFont::setFontSize(int size)
{
    m_font = createBoardFont(size);
    m_fontSize = size;
}

QFont BoardTextFont::createBoardFont(int size)
{
    QString family = QGuiApplication::font().family();
    const QString boardFamily = m_families->load(m_fontType, m_fontFilePath);
    if (!boardFamily.isEmpty())
        family = boardFamily;
    QFont font(family, -1, -1, false);
    int pixelSize = size;
    bool listed = false;
    for (const BoardFontSize &row : kBoardFontSizes) {
        if (row.textSize != size)
            continue;
        pixelSize = row.pixelSize;
        m_lineHeight = row.lineHeight;
        listed = true;
        break;
    }
    if (!listed)
        m_lineHeight = int(QFontMetricsF(font).lineSpacing() + size);
    // A pixel size below 1 is refused by Qt with a warning.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

// On a board from 0 to 1000, x = 950 moves left to 840, and with a prompt 300 wide to 700.
qreal BoardTextFont::boxLeft(const QRectF &board, qreal x, qreal promptWidth)
{
    if (board.isEmpty())
        return x;
    const qreal room = qMin(qMax(kMinLineWidth, promptWidth), board.width());
    return qMax(board.left(), qMin(x, board.right() - room));
}

// With a right edge at 1000, x = 700 leaves 300, while x = 950 still gets the minimum of 160.
qreal BoardTextFont::lineWidth(const QRectF &board, qreal x)
{
    if (board.isEmpty())
        return -1;
    return qMax(qMin(kMinLineWidth, board.width()), board.right() - x);
}

void BoardTextFont::wrapAtTheEdge(QGraphicsTextItem &item, const QRectF &board)
{
    const qreal available = lineWidth(board, item.scenePos().x()) - kFrameMargin;
    // An earlier wrap is undone first, so that idealWidth below measures the unwrapped text.
    if (item.textWidth() >= 0)
        item.setTextWidth(-1);
    if (available > 0 && item.document()->idealWidth() > available)
        item.setTextWidth(available);
}

QString loadBoardFontFamily(const QString &fontType, const QString &fontFilePath)
{
    return BoardFontFamilies::instance().load(fontType, fontFilePath);
}

} // namespace VyoPainterBase

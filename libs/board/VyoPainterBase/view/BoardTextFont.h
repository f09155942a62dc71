#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QGraphicsTextItem;

namespace VyoPainterBase {

class BoardFontFamilies;

// The font every text holder of a board keeps: the board's language and font
// folder, and for the current text size the font and its fixed line height.
// GUI thread only.
class BoardTextFont
{
public:
    // Families come from the process's cache unless one is given.
    explicit BoardTextFont(BoardFontFamilies *families = nullptr);

    void setFontType(const QString &fontType) { m_fontType = fontType; }
    void setFontFilePath(const QString &fontFilePath) { m_fontFilePath = fontFilePath; }
    QString fontType() const { return m_fontType; }
    QString fontFilePath() const { return m_fontFilePath; }

    void setFontSize(int size);
    int lineHeight() const { return m_lineHeight; }
    int fontSize() const { return m_fontSize; }
    QFont font() const { return m_font; }

    // The board family (else the application font's) at the size's pixel
    // size; sets the line height that goes with it.
    QFont createBoardFont(int size);

    // A text wraps at the board's right edge, so none runs off it: a box
    // opened at x starts far enough left for kMinLineWidth units of text,
    // or for its prompt when that is wider (never left of the board), and a
    // text wider than the board leaves right of it wraps there. The same rule for the editor and the stored
    // item, so a reloaded text wraps where it was typed. An empty board
    // rectangle wraps nothing (-1).
    static constexpr qreal kMinLineWidth = 160.0;
    // The frame text boxes grow around their text.
    static constexpr qreal kFrameMargin = 1.5;
    static qreal boxLeft(const QRectF &board, qreal x, qreal promptWidth = 0);
    static qreal lineWidth(const QRectF &board, qreal x);
    // The item's text at its natural width, or wrapped so that its frame
    // ends at the edge.
    static void wrapAtTheEdge(QGraphicsTextItem &item, const QRectF &board);

private:
    int m_lineHeight = 0;
    int m_fontSize = 0;
    QFont m_font;
    QString m_fontType;
    QString m_fontFilePath;
    BoardFontFamilies *m_families;
};

// The process's family for the language (BoardFontFamilies::load).
QString loadBoardFontFamily(const QString &fontType, const QString &fontFilePath);

} // namespace VyoPainterBase

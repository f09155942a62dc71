#pragma once

#include <QFont>
#include <QString>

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

private:
    int m_lineHeight = 0;
    int m_fontSize = 0;
    QFont m_font;
    QString m_fontType;
    QString m_fontFilePath;
    BoardFontFamilies *m_families;
};

// The process's family for the language, registered from the folder's file
// on first success; "" when none could be loaded.
QString loadBoardFontFamily(const QString &fontType, const QString &fontFilePath);

} // namespace VyoPainterBase

#pragma once

#include <QColor>

class QDataStream;

namespace VyoPainterBase {

// Colour and size of the next text a host hands to the board.
class TextParam
{
public:
    // The size of a text nobody chose one for.
    static constexpr int kDefaultTextSize = 18;

    TextParam() = default;
    TextParam(const QColor &color, int size);

    const QColor &textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    int textSize() const { return m_textSize; }
    void setTextSize(int size) { m_textSize = size; }

    bool operator==(const TextParam &other) const;
    bool operator!=(const TextParam &other) const { return !(*this == other); }

private:
    QColor m_textColor = Qt::red;
    int m_textSize = kDefaultTextSize;
};

// The colour in QColor's stream form, then qint32 size. The reader reads both
// before it applies them and leaves the stream's status to its caller.
QDataStream &operator<<(QDataStream &out, const TextParam &param);
QDataStream &operator>>(QDataStream &in, TextParam &param);

} // namespace VyoPainterBase

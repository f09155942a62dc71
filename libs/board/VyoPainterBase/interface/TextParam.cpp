/*
 * Constructs, compares and streams the text settings, colour first and size second.
 */
#include "TextParam.h"

#include <QDataStream>

namespace VyoPainterBase {

TextParam::TextParam(const QColor &color, int size)
    : m_textColor(color)
    , m_textSize(size)
{
}

bool TextParam::operator==(const TextParam &other) const
{
    return m_textColor == other.m_textColor && m_textSize == other.m_textSize;
}

QDataStream &operator<<(QDataStream &out, const TextParam &param)
{
    return out << param.textColor() << qint32(param.textSize());
}

QDataStream &operator>>(QDataStream &in, TextParam &param)
{
    QColor color;
    qint32 size = 0;
    in >> color >> size;
    // Both fields are overwritten even after a failed read, so the caller must check the stream's
    // status before relying on param.
    param.setTextColor(color);
    param.setTextSize(size);
    return in;
}

} // namespace VyoPainterBase

#pragma once

#include "VyoShape.h"

#include <QByteArray>
#include <QPointF>

namespace EDBV13Adapter {

// A picture of a legacy JSON board: position in hundredths of the board's
// width, scales, and the picture file's bytes as the characters of a string.
// Dropped when it lies below the top (y > 0), or when a character cannot be
// a byte (above 255).
class VyoPixmap : public VyoShape
{
public:
    void readJson(const QJsonObject &item, bool &skip) override;
    void writeData(QDataStream &out) const override;
    bool heldNoBytes() const { return m_notBytes; }

private:
    QPointF m_position;
    QByteArray m_picture;
    double m_xScale = 0.0;
    double m_yScale = 0.0;
    double m_displayScale = 0.0;
    bool m_notBytes = false;
};

} // namespace EDBV13Adapter

#pragma once

#include "VyoShape.h"

#include <QColor>
#include <QPointF>
#include <QString>

namespace EDBV13Adapter {

// A text of a legacy JSON board: position and font size in hundredths of
// the board's width. Dropped when it lies below the top (y > 0).
class VyoText : public VyoShape
{
public:
    void readJson(const QJsonObject &item, bool &skip) override;
    void writeData(QDataStream &out) const override;

private:
    QPointF m_position;
    QString m_text;
    QColor m_colour;
    int m_fontSize = 0;
};

} // namespace EDBV13Adapter

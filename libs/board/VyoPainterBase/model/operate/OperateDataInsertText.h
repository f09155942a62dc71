#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QPointF>
#include <QString>

namespace VyoPainterBase {

// A text a host puts on the board at a scene position (operate type 52). A
// one-shot.
class OperateDataInsertText : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataInsertText(const OperateParams &params);

    void setText(const QPointF &pos, const QString &text);
    QPointF getPos() const { return m_pos; }
    QString getText() const { return m_text; }

private:
    QPointF m_pos;
    QString m_text;
};

} // namespace VyoPainterBase

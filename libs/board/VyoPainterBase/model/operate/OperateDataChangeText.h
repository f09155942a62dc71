#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QString>

namespace VyoPainterBase {

// The record of one stage of an in-place text edit (operate type 13): the
// text box and its whole current text. The editor re-sends it with the
// option of each stage.
class OperateDataChangeText : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataChangeText(const OperateParams &params);

    void setText(const QString &text) { m_text = text; }
    QString getText() const { return m_text; }
    void setTargetId(const VyoXUuid &id) { m_targetId = id; }
    VyoXUuid getTargetId() const { return m_targetId; }

private:
    QString m_text;
    VyoXUuid m_targetId;
};

} // namespace VyoPainterBase

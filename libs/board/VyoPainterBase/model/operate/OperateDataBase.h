#pragma once

#include "VyoPainterBase/model/operate/OperateParams.h"

#include <QObject>

namespace VyoPainterBase {

// The operate type codes of the board's operations.
// The stage of an input record.
enum RecordStage : int { RecordStart = 0, RecordMove = 1, RecordEnd = 2, RecordOneShot = 3 };

enum OperateType : int {
    OperateTypeDraw = 1,
    OperateTypeMove = 2,
    OperateTypeChangeSize = 4,
    OperateTypeChangeLockOrLockSize = 5,
    OperateTypeChangeZValue = 6,
    OperateTypeRotate = 7,
    OperateTypeChangeColor = 8,
    OperateTypeChangeFillColor = 9,
    OperateTypeChangeText = 13,
    OperateTypeEraser = 15,
    OperateTypeChangePage = 50,
    OperateTypeInsertImage = 51,
    OperateTypeInsertText = 52,
    OperateTypeInsertPixmap = 53,
    OperateTypeBatchData = 54,
    OperateTypeDrawAV = 55,
    OperateTypeShapeRecognizer = 56,
    OperateTypeChangeLineWidth = 57,
    OperateTypeChangeLineStyle = 58,
    OperateTypeDeleted = 59,
    OperateTypeCopyItem = 60,
    OperateTypeOpenEdb = 61,
    OperateTypeTwoHandleScal = 62,
    OperateTypeRecoDragScal = 63,
    OperateTypeContorLine = 64,
    OperateTypeDrawArc = 65,
};

// One input record of a board action: its operate type, its key and its
// stage (0 start, 1 move, 2 end of a gesture, 3 one-shot). Built on the
// stack by whoever describes the action; only read during the call.
class OperateDataBase : public QObject
{
    Q_OBJECT

public:
    OperateDataBase(int operateType, const OperateParams &params, int option);

    int getOperateType() const { return m_operateType; }
    OperateParams getParams() const { return m_params; }
    int getOption() const { return m_option; }
    void setOption(int option) { m_option = option; }

private:
    int m_operateType;
    OperateParams m_params;
    int m_option;
};

} // namespace VyoPainterBase

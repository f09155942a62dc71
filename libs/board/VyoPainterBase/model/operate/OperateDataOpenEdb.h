#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"
#include "VyoPainterBase/model/utils/TransMatrix.h"

#include <QByteArray>

namespace VyoPainterBase {

// The record that opens board-file bytes on the board (operate type 61):
// the bytes, where they go, and how the replay runs.
class OperateDataOpenEdb : public OperateDataBase
{
    Q_OBJECT

public:
    OperateDataOpenEdb(const OperateParams &params, int option);

    QByteArray data;
    TransMatrix transform;
    // Replayed on a thread of the operation, else before startOperate returns.
    bool async = false;
    bool hasProgressBar = true;
    // One undoable package (a paste): no load notice.
    bool isPackage = false;
    bool isTrackEvent = false;
    bool isSelect = false;
    bool skipPictureLimit = false;
    // The decoded header is stored, and with headerToView its pages laid out.
    bool applyHeader = true;
    bool headerToView = true;
    // Local pictures are finished by the operation, not by the decoder.
    bool deferPictureStages = true;
};

} // namespace VyoPainterBase

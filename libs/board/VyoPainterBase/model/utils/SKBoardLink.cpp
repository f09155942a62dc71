/*
 * Passes an engine's callbacks on to the board its id names. The board is looked up afresh in each
 * call that needs it, so no board pointer is kept here; for an unknown id, command data is dropped
 * and an id request returns null.
 */
#include "VyoPainterBase/shapekit/SKBoardLink.h"

#include "VyoPainterBase/model/BoardControl.h"

#include <QByteArray>
#include <QDebug>

void onPrintLog(int engineId, const std::string &text)
{
    Q_UNUSED(engineId)
    qDebug().noquote() << QString::fromStdString(text);
}

void onNewCommandData(int engineId, const void *data, int length)
{
    qDebug() << "onNewCommandData" << engineId;
    // The bytes are copied into a QByteArray, so the board does not depend on the caller's buffer;
    // null or empty data stops here.
    VyoPainterBase::BoardControl *board = VyoPainterBase::BoardControl::findById(engineId);
    if (board && data && length > 0)
        board->onShapeKitCommandData(QByteArray(static_cast<const char *>(data), length));
}

SKData *newItemId(int engineId)
{
    VyoPainterBase::BoardControl *board = VyoPainterBase::BoardControl::findById(engineId);
    return board ? board->createItemId().toSKData() : nullptr;
}

SKData *newCommandId(int engineId)
{
    VyoPainterBase::BoardControl *board = VyoPainterBase::BoardControl::findById(engineId);
    return board ? board->createCommandId().toSKData() : nullptr;
}

#include "StrokeAccelerate.h"

namespace VyoPainterBase {

StrokeAccelerate::StrokeAccelerate(QObject *parent)
    : QObject(parent)
{
}

void StrokeAccelerate::applyHiteVisionSDKAccelerate(const QPoint &globalStart)
{
    Q_UNUSED(globalStart)
}

void StrokeAccelerate::applyKtcAccelerate(bool on)
{
    Q_UNUSED(on)
}

void StrokeAccelerate::revertAccelerate() {}

} // namespace VyoPainterBase

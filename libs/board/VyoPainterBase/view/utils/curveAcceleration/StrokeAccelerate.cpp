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

void StrokeAccelerate::notifyEraseStatus(bool erasing, bool clearing)
{
    Q_UNUSED(erasing)
    Q_UNUSED(clearing)
}

} // namespace VyoPainterBase

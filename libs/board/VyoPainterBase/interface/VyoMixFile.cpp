/*
 * Supplies the default event hook, which discards the event and its data.
 */
#include "VyoMixFile.h"

namespace VyoPainterBase {

VyoMix::VyoMix(QObject *parent)
    : QObject(parent)
{
}

void VyoMix::trackEvent(VyoEventTrackType type, QMap<QString, QVariant> data)
{
    Q_UNUSED(type)
    Q_UNUSED(data)
}

} // namespace VyoPainterBase

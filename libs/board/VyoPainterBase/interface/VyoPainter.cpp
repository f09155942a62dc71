#include "VyoPainter.h"

namespace VyoPainterBase {

VyoPainter::VyoPainter(QWidget *parent)
    : QGraphicsView(parent)
{
}

VyoPainter::~VyoPainter() = default;

QVariant VyoPainter::getSetting(const QString &key, const QVariant &fallback) const
{
    return m_settings.value(key, fallback);
}

void VyoPainter::setSetting(const QString &key, const QVariant &value)
{
    m_settings.insert(key, value);
}

} // namespace VyoPainterBase

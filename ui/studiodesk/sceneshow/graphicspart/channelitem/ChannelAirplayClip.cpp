/*
 * Clipping stores the current size and unclipping uses it up, so a second unclip in a row returns
 * a null rectangle.
 */
#include "ChannelAirplayClip.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemGeometry.h"

QRectF ChannelAirplayClip::toggle(bool clip, const QRectF &current)
{
    if (clip) {
        // Fractions are cut off: a width of 320.8 is remembered as 320.
        m_remembered = QSize(int(current.width()), int(current.height()));
        return ChannelItemGeometry::centredOn(current.center(), QSize(kExtent, kExtent));
    }
    if (m_remembered.width() == 0 || m_remembered.height() == 0)
        return QRectF();
    const QSize remembered = m_remembered;
    forget();
    return ChannelItemGeometry::centredOn(current.center(), remembered);
}

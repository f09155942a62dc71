#pragma once

#include <QRectF>
#include <QSize>

class ChannelItemTestAccess;

// The square a phone mirror's item is clipped to, and the size the item had
// before, which unclipping gives back. Any other resize forgets that size.
class ChannelAirplayClip
{
public:
    static const int kExtent = 240;

    // The rectangle clipping or unclipping turns the current one into, about
    // the same centre; null when unclipping finds no size remembered.
    QRectF toggle(bool clip, const QRectF &current);
    void forget() { m_remembered = QSize(0, 0); }

private:
    friend class ::ChannelItemTestAccess;

    QSize m_remembered{0, 0};
};

#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSizeF>

// How a merger takes a layer's picture and where it puts it: the
// premultiplied formats its textures and QPainter take, a copy-free view in
// another format, and the fit of a picture into its rectangle. Shared by the
// GPU and the CPU composition, so both look alike.
class LayerPicture
{
public:
    // A channel's picture as the layer textures take it, premultiplied: the
    // channels' own 32-bit formats go up as they are, with no copy. The flag
    // asks for a straight-alpha picture to be premultiplied here.
    static QImage prepared(const QImage &picture, bool premultiplyHere);
    // The pixels of a picture read in another format of their depth, without
    // a copy: the view holds the picture, which is then not detached.
    static QImage sharedView(const QImage &picture, QImage::Format format);
    // The texture's size scaled to fit the rectangle, keeping the aspect.
    static QSizeF fittedSize(const QSize &texture, const QRect &area);
    // Fitted keeping the aspect, centred in the rectangle.
    static QRectF fittedTarget(const QSize &texture, const QRect &area);
};

#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// QR codes through libqrencode: medium error correction, byte mode (UTF-8).
class QrCodePicture
{
public:
    static constexpr int QuietZoneModules = 4;
    static constexpr int MaxScale = 64;

    // Modules of `scale` pixels in `color` on white, framed by the quiet zone;
    // a null picture when the text cannot be encoded.
    static QImage render(const QString &text, int scale, const QColor &color);
};

#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

// QR codes through libqrencode: medium error correction, byte mode (UTF-8).
class QrCodePicture
{
public:
    static constexpr int QuietZoneModules = 4;
    static constexpr int MaxScale = 64;

    // Modules of `scale` pixels in `color` on white, framed by the quiet zone;
    // a null picture when the text cannot be encoded.
    static QImage render(const QString &text, int scale, const QColor &color);
    // The same as an SVG document of one unit a module (its view box is the
    // module count plus the quiet zones); empty when the text cannot be encoded.
    static QByteArray svg(const QString &text, const QColor &color);

private:
    // The dark modules, row by row, of a square of `width` modules; width 0
    // when the text cannot be encoded.
    struct Modules
    {
        int width = 0;
        QVector<bool> dark;
    };
    static Modules encode(const QString &text);
};

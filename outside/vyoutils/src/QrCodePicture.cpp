/*
 * Turns a text into a QR code picture, either as pixels or as an SVG document. Both public methods
 * take the module grid from encode() and walk it row by row, shifting each dark module right and
 * down by the quiet zone. A grid of width 0 is the failure signal, which they pass on as an empty
 * result.
 */
#include "QrCodePicture.h"

#include <QPainter>
#include <QtDebug>

#include <qrencode.h>

#include <memory>

namespace {

struct QrCodeDeleter
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};

} // namespace

QrCodePicture::Modules QrCodePicture::encode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty()) {
        qWarning() << "QR code: nothing to encode";
        return {};
    }
    // Version 0 lets libqrencode pick the smallest symbol that holds the text, and the final 1
    // keeps upper and lower case apart.
    std::unique_ptr<QRcode, QrCodeDeleter> code(QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    if (!code) {
        qWarning() << "QR code: a text of" << utf8.size() << "bytes does not fit";
        return {};
    }
    Modules modules;
    modules.width = code->width;
    modules.dark.resize(code->width * code->width);
    // The lowest bit of each libqrencode byte says whether the module is dark; the other bits
    // describe its role in the symbol and are masked off.
    for (int i = 0; i < modules.dark.size(); ++i)
        modules.dark[i] = code->data[i] & 1;
    return modules;
}

QImage QrCodePicture::render(const QString &text, int scale, const QColor &color)
{
    if (scale <= 0 || scale > MaxScale) {
        qWarning() << "QR code: module size" << scale << "is not 1 to" << MaxScale;
        return QImage();
    }
    const Modules modules = encode(text);
    if (modules.width == 0)
        return QImage();
    // The quiet zone counts on both sides: 21 modules at scale 4 give (21 + 8) * 4 = 116 pixels.
    const int side = (modules.width + 2 * QuietZoneModules) * scale;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int y = 0; y < modules.width; ++y) {
        for (int x = 0; x < modules.width; ++x) {
            if (modules.dark[y * modules.width + x])
                painter.fillRect((x + QuietZoneModules) * scale, (y + QuietZoneModules) * scale, scale, scale, color);
        }
    }
    return picture;
}

QByteArray QrCodePicture::svg(const QString &text, const QColor &color)
{
    const Modules modules = encode(text);
    if (modules.width == 0)
        return QByteArray();
    const int side = modules.width + 2 * QuietZoneModules;
    QByteArray path;
    for (int y = 0; y < modules.width; ++y) {
        for (int x = 0; x < modules.width; ++x) {
            // Each dark module becomes a closed unit square; the one at column 0, row 0 yields
            // "M4,4h1v1h-1z".
            if (modules.dark[y * modules.width + x])
                path += "M" + QByteArray::number(x + QuietZoneModules) + ","
                        + QByteArray::number(y + QuietZoneModules) + "h1v1h-1z";
        }
    }
    const QByteArray sideText = QByteArray::number(side);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + sideText + "\" height=\""
           + sideText + "\" viewBox=\"0 0 " + sideText + " " + sideText + "\" shape-rendering=\"crispEdges\">\n"
           "<rect width=\"" + sideText + "\" height=\"" + sideText + "\" fill=\"#ffffff\"/>\n"
           "<path fill=\"" + color.name().toLatin1() + "\" d=\"" + path + "\"/>\n</svg>\n";
}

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

QImage QrCodePicture::render(const QString &text, int scale, const QColor &color)
{
    if (scale <= 0 || scale > MaxScale) {
        qWarning() << "QR code: module size" << scale << "is not 1 to" << MaxScale;
        return QImage();
    }
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty()) {
        qWarning() << "QR code: nothing to encode";
        return QImage();
    }
    std::unique_ptr<QRcode, QrCodeDeleter> code(QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    if (!code) {
        qWarning() << "QR code: a text of" << utf8.size() << "bytes does not fit";
        return QImage();
    }
    const int modules = code->width;
    const int side = (modules + 2 * QuietZoneModules) * scale;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (code->data[y * modules + x] & 1)
                painter.fillRect((x + QuietZoneModules) * scale, (y + QuietZoneModules) * scale, scale, scale, color);
        }
    }
    return picture;
}

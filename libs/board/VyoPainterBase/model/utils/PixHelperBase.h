#pragma once

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QSize>

namespace VyoPainterBase {

// One decoded picture and its small preview, shared (std::shared_ptr) by the
// holders of every item that shows it, the picture manager's waiting map
// and the pool. It only grows: each setter fills what is still empty. The
// use count is kept by hand beside the shared pointer: the pool drops its
// entry when it falls below 1. GUI thread.
class PixHelperBase : public QObject
{
public:
    PixHelperBase() = default;

    // The preview is the picture itself up to 10000 pixels, else a copy
    // whose shorter side is 100.
    void setPixmap(const QPixmap &pixmap);
    // Decodes the bytes; the preview aims at about 20 KiB of data.
    void setPixData(const QByteArray &bytes);
    // The preview's own encoded data.
    void setOriginData(const QByteArray &bytes);

    QSize getSize() const { return m_size; }
    bool hasPixmap() const { return !m_pixmap.isNull(); }
    QByteArray getPixData() const;
    QByteArray getOriginData() const;
    QPixmap getFullPixmap() const { return m_pixmap; }
    QPixmap getPreviewPixmap() const { return m_previewPixmap; }

    void increaseUseCount() { ++m_useCount; }
    void decreaseUseCount() { --m_useCount; }
    int getUseCount() const { return m_useCount; }

private:
    int m_useCount = 1;
    QSize m_size;
    QPixmap m_pixmap;
    QPixmap m_previewPixmap;
    // The bytes the two pictures were decoded from, when they were.
    QByteArray m_pixBytes;
    QByteArray m_originBytes;
};

} // namespace VyoPainterBase

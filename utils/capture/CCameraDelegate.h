#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>

// What a camera source does its work through: one delegate per source, chosen
// by the source's name. Each delegate turns its camera into one picture per
// studio tick and hands it to the image-effects engine itself, showing a
// placeholder while there is nothing to show. The base does nothing.
class CCameraDelegate : public QObject
{
    Q_OBJECT

public:
    CCameraDelegate();
    ~CCameraDelegate() override;

    // Runs on the scene's refresh thread once a tick.
    virtual bool sendFrame();
    // Any thread; false while out holds a placeholder.
    virtual bool getImg(QImage &out);
    // The size of the picture getImg gives, as the last tick saw it; invalid
    // before the first. Any thread.
    QSize shownSize() const;
    // Width in the high half, height in the low one, for an atomic.
    static quint64 packedSize(const QSize &size);
    // See CFileBase::statusCard.
    virtual QImage statusCard() const;
    virtual bool startCapture();
    virtual bool stopCapture();
    virtual bool open();
    virtual bool close();
    virtual bool reopen();
    virtual bool changeResolutionFps(int fps, int width, int height);
    virtual void changeOutput(int width, int height);

    // The placeholders, loaded and turned into 24-bit RGB once, whichever
    // thread asks first.
    static QImage cameraPlaceholder();
    static QImage networkPlaceholder(bool chinese);

protected:
    // The tick's note of what getImg gives now; on the scene's refresh thread.
    void setShownSize(const QSize &size);

signals:
    void cameraStateChanged();
    void signalWebCameraError(QString message);
    void signalWebCameraStarted();

private:
    // Packed; 0 before the first tick. Read on other threads.
    std::atomic<quint64> m_shownSize{0};
};

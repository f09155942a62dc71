#pragma once

#include <QImage>
#include <QObject>
#include <QString>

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

signals:
    void cameraStateChanged();
    void signalWebCameraError(QString message);
    void signalWebCameraStarted();
};

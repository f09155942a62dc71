#pragma once

#include <QObject>
#include <QString>

#include <memory>

class CSourceManage;

// The studio's one view of the local video devices.
class VideoSourceManager : public QObject
{
    Q_OBJECT

public:
    static VideoSourceManager *getInstance();

    // The first local camera: its display name and device identifier. False,
    // with both texts untouched, when there is none.
    bool getDefaultCameraInfo(QString &name, QString &id);

signals:
    // A camera was plugged in or removed; the list is already rebuilt.
    void signalCameraChanged();

private:
    VideoSourceManager();
    Q_DISABLE_COPY(VideoSourceManager)

    std::shared_ptr<CSourceManage> m_pSourceManage;
};

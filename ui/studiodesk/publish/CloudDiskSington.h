#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

// The owner of the cloud-disk window, through which an area asks the user for
// a file of the cloud disk. The window returns its pick with the target ids
// it was given; every area hears it and acts on its own ids only.
class CloudDiskSington : public QObject
{
    Q_OBJECT

public:
    static CloudDiskSington *getInstance();

    void setSelectFileType(int fileType);
    void setTargetChannel(QString sceneId, QString channelId);
    void showCloudDiskWindow(bool modal);
    QWidget *cloudDiskWindow() const { return m_pWindow; }
    // Visible, targeted at that area and holding the point.
    bool containsPointFor(QString sceneId, QString channelId, QPoint point) const;
    // The window's pick, handed on with the target ids it was given.
    void reportPick(int type, QString fileName, QString description, QString suffix, QString uniqueUrl);

signals:
    void signalCloudFileSelected(QString sceneId, QString channelId, int type, QString fileName, QString description,
                                 QString suffix, QString uniqueUrl);
    void signalCloudDiskStateChanged(bool shown, QWidget *window);

private:
    CloudDiskSington();
    Q_DISABLE_COPY(CloudDiskSington)

    void createWindow();

    QPointer<QWidget> m_pWindow;
    int m_iSelectFileType = 0;
    QString m_strSceneId;
    QString m_strChannelId;
};

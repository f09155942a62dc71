#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class MyCloudDiskWindow;

// The owner of the cloud-drive picker, through which an area asks the user
// for a file of the cloud disk. The picker returns its pick with the target
// ids it was given; every area hears it and acts on its own ids only. The
// main controller builds the picker at start and destroys it at shutdown; a
// picker on a screen the main window left is replaced (at once when hidden,
// at its close button when visible). Interface thread only.
class CloudDiskSington : public QObject
{
    Q_OBJECT

public:
    static CloudDiskSington *getInstance();

    void createCloudDiskWindow();
    void destroyCloudDiskWindow();
    void setSelectFileType(int fileType);
    void setTargetChannel(QString sceneId, QString channelId);
    // modal: application-modal until the picker's close button.
    void showCloudDiskWindow(bool modal);
    void hideCloudDiskWindow();
    QWidget *cloudDiskWindow() const;
    MyCloudDiskWindow *picker() const;
    bool isCloudDiskTop() const { return m_bCloudDiskTop; }
    // Visible, targeted at that area and holding the point.
    bool containsPointFor(QString sceneId, QString channelId, QPoint point) const;
    // A pick handed on with the picker's target ids.
    void reportPick(int type, QString fileName, QString description, QString suffix, QString uniqueUrl);

signals:
    void signalCloudFileSelected(QString sceneId, QString channelId, int type, QString fileName, QString description,
                                 QString suffix, QString uniqueUrl);
    void signalCloudDiskStateChanged(bool bTop, QWidget *widget);

private slots:
    void slotMainWindowScreenChanged();
    void slotCloudDiskWindowCloseClicked();

private:
    CloudDiskSington();
    ~CloudDiskSington() override;
    Q_DISABLE_COPY(CloudDiskSington)

    void followState(bool top);

    QPointer<MyCloudDiskWindow> m_pickerWindow;
    bool m_bRecreateOnClose = false;
    bool m_bCloudDiskTop = false;
};

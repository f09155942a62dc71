#pragma once

#include "SettingsDataManager.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QList>
#include <QMap>
#include <QString>

class QLineEdit;
class customcombox;
struct SourceInfo;

// Adds a camera source to an area of the older store, or edits one: a local
// camera, a saved web camera or a new web camera made from a name and an
// address. It refuses a camera the area already shows, saves new and changed
// web cameras through the settings library and reports the result; applying
// it to the scene is the opener's. A refused confirm shows its reason as a
// tip above the control concerned and keeps the window open. Addresses are
// never logged or shown in a tip. Application-modal; deletes itself when
// closed. Main thread.
class OperateCameraSourceWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    enum Operation { AddCamera = 0, EditCamera = 1 };
    // What a source's "type" and the signals' camera kind hold.
    enum CameraKind { LocalCameraKind = 1, WebCameraKind = 2 };
    // What signalUpdateCamera says changed.
    enum ChangeKind { NameChanged = 0, UrlChanged = 1, CameraChanged = 2 };
    // The type box's entries; "Add web camera" only below kMaxSavedWebCameras.
    enum TypeEntry { LocalCameraEntry = 0, WebCameraEntry = 1, NewWebCameraEntry = 2 };
    static constexpr int kMaxSavedWebCameras = 10;

    OperateCameraSourceWindow(int sceneIndex, int channelIndex, QWidget *parent = nullptr);
    OperateCameraSourceWindow(int operation, int sceneIndex, int channelIndex, int sourceIndex,
                              QWidget *parent = nullptr);

signals:
    void signalAddCamera(int cameraKind, QString name, QString cameraKey);
    void signalUpdateCamera(int sourceIndex, int cameraKind, QString name, QString cameraKey, int changeKind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void slotTypeChanged(int typeIndex);
    void slotSelectedSource(int sourceIndex);
    void slotConfirm();
    void slotConfirmLocalCamera();
    void slotConfirmWebCamera();
    void slotConfirmAddWebCamera();
    void slotEditLocalCameraOver();
    void slotEditWebsiteOver();

private:
    void buildInterface();
    QWidget *buildPage(const QString &firstCaption, QWidget *first, const QString &secondCaption, QWidget *second);
    void showFirstPage();
    void fillDeviceBox();
    void fillWebCameraBox();
    bool readEditedSource(SourceInfo &source) const;
    // True when another source of the area shows the camera.
    bool isDuplicate(const QString &cameraKey) const;
    // The index of a saved camera other than except whose address equals url ignoring case, or -1.
    int savedCameraWithUrl(const QString &url, int except) const;
    void showTip(QWidget *control, const QString &message);

    customcombox *m_pTypeBox = nullptr;
    QWidget *m_pLocalCameraPage = nullptr;
    customcombox *m_pDeviceBox = nullptr;
    QLineEdit *m_pCameraNameEdit = nullptr;
    QWidget *m_pWebCameraPage = nullptr;
    customcombox *m_pWebCameraBox = nullptr;
    QLineEdit *m_pWebsiteEdit = nullptr;
    QWidget *m_pNewWebCameraPage = nullptr;
    QLineEdit *m_pNewCameraNameEdit = nullptr;
    QLineEdit *m_pNewCameraUrlEdit = nullptr;
    const int m_iOperation;
    const int m_iSceneIndex;
    const int m_iChannelIndex;
    const int m_iSourceIndex;
    QList<QMap<QString, QString>> m_localCameraList;
    QList<WebCamItemDataInfo> m_webCameraList;
    QString m_strRememberedCameraName;
};

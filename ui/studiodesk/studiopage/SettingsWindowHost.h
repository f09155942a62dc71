#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class AddWebcamWidget;
class CameraSetWindow;
class CSceneShowWidget;
class NewAVSettingWindow;
class NewChannelSettingWidget;
class NewVoiceSettingWidget;
class QWidget;
class SettingsWindowHostTestAccess;

// The studio page's settings windows, at most one of each kind, made with
// the page as parent on the hub's requests: an area's settings panel beside
// the area list, a media source's settings beside its tile, the voice panel
// over the microphone button and the "Add IP Camera" window centred on the
// page; the storyboard editor's area request opens the area panel beside the
// editor's gear. What the media window announces is stored here and reaches the
// playing channel at once. Main thread.
class SettingsWindowHost : public QObject
{
    Q_OBJECT

public:
    // leftPane: where the area panel goes beside (null: the screen's corner);
    // sceneArea: the scene show area that applies media settings, when it exists.
    SettingsWindowHost(QWidget *page, std::function<QWidget *()> leftPane,
                       std::function<CSceneShowWidget *()> sceneArea);

    // The hub's requests for the area, media, voice and IP camera windows.
    void connectHub();

    // A lost main camera is told over the tool bar only while its settings
    // window exists and is out of sight.
    void tellCameraLost() const;
    void createCameraSetWindow();
    // Before the page's other children go.
    void deleteCameraSetWindow();
    // For a camera source of a content area, or for the current scene's
    // main camera; the 3D avatars' list is asked for first when they are on.
    void showCameraSourceSettings(const QString &sceneId, const QString &channelId, const QString &sourceId);
    void showMainCameraSettings();

    // While an automatic recording runs, area settings are refused and traced,
    // and a panel already made is disabled.
    void setAutoRecordLocked(bool locked);

    void showChannelSettingWidget(bool show);
    void createVoiceSettingWidget();

public slots:
    void slotShowChannelSettings(QString sceneId, QString channelId);
    // The storyboard editor's gear over an area's column, at its global rectangle.
    void slotShowStoryboardChannelSettings(QString sceneId, QString channelId, QRect anchorGlobalRect);
    void slotShowAVSettingWindow(QString sceneID, QString channelID, QString sourceID, QPoint &ptPos);
    void slotAVSettingChanged(QString sceneID, QString channelID, QString sourceID, QString speed, int volume,
                              bool bLoopBack);
    // Opens the voice panel over the button at pos, or closes an open one.
    void slot_showMicrophoneSetWid(QPoint pos);
    void slot_showAddWebCamWidget(QString sceneId, QString channelId, bool bNewChannel);

private:
    friend class ::SettingsWindowHostTestAccess;

    // The panel made when missing and bound to the area; false, and traced,
    // while an automatic recording holds the studio, or for an unknown area.
    bool bindChannelPanel(const QString &sceneId, const QString &channelId);

    QWidget *m_pPage;
    std::function<QWidget *()> m_leftPane;
    std::function<CSceneShowWidget *()> m_sceneArea;
    QPointer<NewChannelSettingWidget> m_pChannelSettingWidget;
    QPointer<NewAVSettingWindow> m_pAVSettingWindow;
    QPointer<CameraSetWindow> m_pCameraSetWindow;
    QPointer<NewVoiceSettingWidget> m_pVoiceSettingWidget;
    QPointer<AddWebcamWidget> m_pAddWebCamWidget;
    bool m_bAutoRecordLocked = false;
};

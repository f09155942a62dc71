#pragma once

#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/shareScreenInfo.h"
#include "studiodesk/SourceData.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class AirPlaySetWidget;
class EpisodeInfoManager;
class QPushButton;
class SourceOptionWidget2;
class shareDesktopOrAppWidget;

// The pop-up that adds a new content area to a scene: seven kinds of source,
// each opening a picker, a window or a camera list of its own subsystem.
// The area's identifier is made at construction; the first source taken
// creates the area first in the scene, announces it and closes the guide.
// The pickers and camera lists serve the whole studio, so every hand-over
// is checked against the guide's own scene and area identifiers.
class NewChannelUsherWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static constexpr int kWidth = 282;
    static constexpr int kHeight = 426;

    // Asks the user for one file: (parent, caption, filter) -> path, empty
    // when cancelled. Qt's file dialog unless replaced.
    using FileChooser = std::function<QString(QWidget *, const QString &, const QString &)>;

    // store: where the area goes; the studio's scenario when null.
    NewChannelUsherWidget(QString sceneId, QWidget *parent, EpisodeInfoManager *store = nullptr);
    ~NewChannelUsherWidget() override;

    QString sceneId() const { return m_strSceneId; }
    QString channelId() const { return m_strChannelId; }
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    shareDesktopOrAppWidget *shareWindow() const;
    AirPlaySetWidget *mirrorWindow() const;

    // Closes the share and mirroring windows and both camera lists, then the guide.
    void closeWithPopups();
    // Whether a press at globalPos belongs to the guide or one of its pop-ups
    // (its own file dialog and notices included: they run inside its slots).
    bool handlePopupEvent(QPoint globalPos);
    // Centres w on the main window; nothing without either.
    void centerOnMainWindow(QWidget *w);

public slots:
    // The file the media-library picker gave for a new area.
    void slotMediaLibFileSelected(QString strFilePath);

protected slots:
    void slotShowCameraList(QPoint gPos);
    void slotWillHideCameraList();
    void slotMouseLeaveLCamWindow();
    void slotShowIPCameraList(QPoint gPos);
    void slotWillHideIPCameraList();
    void slotMouseLeaveWebCamWindow();
    void slotHoverOptionWithNoSubMenu();

    void slotClickLocalFile();
    void slotClickShare();
    void slotClickAirPlay();
    void slotClickCloud();
    void slotClickMediaLib();
    void slotAddLocalCamera(QString sceneId, QString channelId, QString text, QVariant var);
    void slotNewIPCamera(QString sceneId, QString channelId);
    void slotSelectWebCamera(QString sceneId, QString channelId, QString id);
    void slot_AddShareSource(QString strSceneId, QString strChannelId, shareScreenInfo shareInfo);
    void slot_StartMirror(QString strSceneId, QString strChannelId, mirrorDataManager::mirrorType type);
    void slot_confirmedReplaceAppleMirror(QString strSceneId, QString strChannelId);
    void slotCloudFileSelected(QString sceneId, QString channelId, int fileType, QString name, QString description,
                               QString suffix, QString uniqueUrl);

private:
    void initUI();
    void initTitleBar();
    void initOptions();
    void initConnections();
    bool isOwnArea(const QString &sceneId, const QString &channelId) const;
    // Stores the new area "Area" with its sources, hides the guide and
    // announces the area; false (the guide stays) when the store refuses it.
    bool createArea(const QList<SourceData> &sources = {});
    void showNotice(QWidget *parent, const QString &text);
    void endModal();
    // The studio's own windows are no share targets: the watcher learns them
    // at the first share of each guide.
    void registerOwnWindowsOnce();
    void closeShareAndMirrorWindows();
    // Leaving an option with a list, or the list: it stays while the pointer
    // is on it, the option marked.
    static void keepOrCloseList(SourceOptionWidget2 *option, QWidget *list, const std::function<void()> &close);

    QWidget *m_pTitleWidget = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QWidget *m_pOptionsWidget = nullptr;
    SourceOptionWidget2 *m_pLocalFileOption = nullptr;
    SourceOptionWidget2 *m_pShareOption = nullptr;
    SourceOptionWidget2 *m_pMirrorOption = nullptr;
    SourceOptionWidget2 *m_pCloudOption = nullptr;
    SourceOptionWidget2 *m_pCameraOption = nullptr;
    SourceOptionWidget2 *m_pIPCameraOption = nullptr;
    SourceOptionWidget2 *m_pMediaOption = nullptr;
    QPointer<shareDesktopOrAppWidget> m_pShareWidget;
    QPointer<AirPlaySetWidget> m_pMirrorWidget;
    const QString m_strResourceDir = QStringLiteral(":/surface/resources/surface/usher");
    QString m_strSceneId;
    QString m_strChannelId;
    bool m_bOwnWindowsRegistered = false;
    // The file dialog or a notice runs modally from a slot of the guide.
    bool m_bModalOpen = false;
    bool m_bCloseAfterModal = false;
    EpisodeInfoManager *m_pStore = nullptr;
    FileChooser m_fileChooser;
};

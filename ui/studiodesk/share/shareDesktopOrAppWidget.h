#pragma once

#include "channelmanager/mirrorDataManager.h"
#include "shareScreenInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"
#include "vyocommonlib/widgets/customWrapTextToolTip.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGridLayout;
class QPushButton;
class QScrollArea;
class desktopOrAppSourceItemWidget;

// The share window of an area: every monitor, then every shareable
// application window front to back, as tiles with live pictures in four
// columns; exactly one is selected (the first monitor at the start). Share
// stores the system-audio choice, switches the cursor off in shares and
// reports the selected entry with the area's ids; the opener closes the
// window. It closes by itself on Cancel, its close button and when it loses
// activation with the pointer outside it.
class shareDesktopOrAppWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static constexpr int kColumns = 4;
    static constexpr int kTileWidth = 154;

    shareDesktopOrAppWidget(QString strSceneId, QString strChannelId, QWidget *parent);
    // The same over the given entries in place of the machine's monitors and
    // windows.
    shareDesktopOrAppWidget(QString strSceneId, QString strChannelId, QList<shareScreenInfo> entries,
                            QWidget *parent);
    ~shareDesktopOrAppWidget() override;

    // The check box shows the stored choice and can be changed only while no
    // recording and no live push runs.
    void refreshSystemAudioCheckBox();

    QString sceneId() const { return m_strSceneId; }
    QString channelId() const { return m_strChannelId; }
    const QList<shareScreenInfo> &shareEntries() const { return m_listShareInfo; }
    int currentIndex() const { return m_iCurrentIndex; }
    const QList<desktopOrAppSourceItemWidget *> &tiles() const { return m_listItemWidget; }
    customWrapTextToolTip *audioToolTip() const { return m_pAudioToolTip; }

    // The entries for monitors of these names (in screen order) and for
    // these windows with their titles (front to back).
    static QList<shareScreenInfo> buildShareEntries(const QStringList &screenNames,
                                                    const QList<QPair<quint64, QString>> &windows);
    // Empty layouts that keep the four columns and the first rows at their
    // size when there are few tiles, so the tiles stay at the top left.
    static void addGridFillers(QGridLayout *grid, int entryCount);

signals:
    void signal_AddShareSoure(QString strSceneId, QString strChannelId, shareScreenInfo shareInfo);
    void signal_StartMirror(QString strSceneId, QString strChannelId, mirrorDataManager::mirrorType type);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slot_CancelBtnClicked();
    void slot_ShareBtnClicked();
    void slotClickedItem(int iItemIndex);

private:
    // The entries of the machine's monitors and shareable windows now.
    static QList<shareScreenInfo> machineShareEntries();
    QWidget *buildTitleRow();
    QWidget *buildPage();
    QWidget *buildFooter();
    void fillGrid();
    void updateWindowThumbnails();
    void showAudioToolTip();

    QString m_strSceneId;
    QString m_strChannelId;
    QList<shareScreenInfo> m_listShareInfo;
    int m_iCurrentIndex = 0;
    QList<desktopOrAppSourceItemWidget *> m_listItemWidget;
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pScrollContentWidget = nullptr;
    QGridLayout *m_pGridLayout = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QCheckBox *m_pShareCheckBox = nullptr;
    QPushButton *m_pAudioTipBtn = nullptr;
    // Deletes itself when it loses activation.
    QPointer<customWrapTextToolTip> m_pAudioToolTip;
    QPushButton *m_pCancelBtn = nullptr;
    QPushButton *m_pShareBtn = nullptr;
    QWidget *m_pDesktopOrAppPage = nullptr;
};

#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class ChannelItemWidget2;
class ChannelManageTestAccess;
class CustomPictureBtn;
class DraggableListWidget2;

// The channel list of one scene of the scenario store: a "New Channel"
// button over one draggable row per channel, the background channel last
// and fixed. It keeps the selection, turns the presenter's actions into
// store calls and announces each change on the hub. A host places it; it
// lists the store's first scene until that scene is deleted. Main thread.
class ChannelManageWidget : public QWidget
{
    Q_OBJECT

public:
    // Up to this many channels, the background included.
    static constexpr int kMaxChannels = 6;

    explicit ChannelManageWidget(QWidget *parent = nullptr);

    void refreshListWidget();
    void switchChannel(int index, bool notify);
    void setCurrentChannel(int index) { switchChannel(index, false); }
    void newlyAddChannel();
    void setChannelEditingState(int index);
    void handleSceneDeleted(int sceneIndex);
    void handleChannelDeleted(int sceneIndex, int channelIndex);
    // -1 / false without add button.
    int getAddButtonTop() const;
    bool getAddButtonTopRight(QPoint &point) const;

    int sceneIndex() const { return m_iSceneIndex; }
    ChannelItemWidget2 *rowAt(int index) const;
    int rowCount() const;

signals:
    void signalAdjustChannelOrder(int sceneIndex, int oldIndex, int newIndex, bool bSelected);
    void signalHasScroll(bool bHasScroll);

public slots:
    // Deletes without asking: confirming belongs to the caller.
    void slotDeleteChannel(int index);
    void slotShowChannelSettingWidget(int channelIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

protected slots:
    void slotSwitchChannel(int index);
    void slotAdjustChannelOrder(int oldIndex, int newIndex, bool bSelected);
    void slotAddChannel();
    void slotSelectedBackgroundChannel();
    void slotSelectedByChannelItem(int sceneIndex, int channelIndex);
    void slotSwitchCurrentChannelVisibility();
    void slotMakeCurrentChannelTop();
    void slotMakeCurrentChannelBottom();
    void slotTrackChannelOperation(int sceneIndex, int channelIndex, int channleType, QString operationType);
    void slotAddChannelById(QString sceneId, QString channelId);

private:
    friend class ::ChannelManageTestAccess;

    void initUI();
    void initAddButton(QWidget *bar);
    void initConnections();
    ChannelItemWidget2 *insertChannelItem(int index);
    bool removeChannelItem(int index);
    int updateChannelItemIndexes(int from);
    void updateAddButtonState(int count);
    // The new channel's row at index, announced and selected.
    void announceAddedChannel(int index, const QString &channelId);

    CustomPictureBtn *m_pAddButton = nullptr;
    DraggableListWidget2 *m_pListWidget = nullptr;
    QPointer<ChannelItemWidget2> m_pCurrentItem;
    int m_iSceneIndex = 0;
    QString m_strSceneId;
};

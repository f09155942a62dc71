#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class ChannelItemWidget;
class DraggableListWidget;
class MoreOperationWindow;
class QPushButton;
class ChannelManagerTestAccess;

// The earlier interface's channel panel over the older store: one row per
// channel of the shown scene, the background channel apart below a line.
// It adds document and camera channels (six a scene at most), duplicates,
// renames, hides, reorders and deletes them, writing the store in memory and
// announcing each change with its own signals; it never saves the store.
// Indexes the store does not hold are ignored with a log line. Main thread.
class ChannelManagerWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxChannels = 6;
    // The codes of its two menus.
    enum Operation
    {
        AddDocumentChannel = 1,
        AddCameraChannel = 2,
        ChannelSettings = 3,
        RenameChannel = 4,
        DuplicateChannel = 5,
        DeleteChannel = 6,
    };

    explicit ChannelManagerWidget(QWidget *parent = nullptr);
    ~ChannelManagerWidget() override;

    void switchScene(int sceneIndex);
    void setSceneIndex(int sceneIndex) { m_iSceneIndex = sceneIndex; }
    int sceneIndex() const { return m_iSceneIndex; }
    void initListWidget();
    void sceneDeleted(int sceneIndex);
    void selectChannel(int channelIndex) { switchChannel(channelIndex, false); }
    void setSpreadState(bool spread);
    void setChannelEditingState(int channelIndex);

    ChannelItemWidget *rowOf(int channelIndex) const;

signals:
    void signalSpreadChannel(bool b_spread);
    void signalSwitchChannel(int sceneIndex, int channelIndex);
    void signalAddChannel(int index, bool bCopy = false);
    void signalDeleteChannel(int index);
    void signalAdjustChannelOrder(int oldIndex, int newIndex, bool bSelected);
    void signalRenameChannel(int channelIndex, QString newName);
    void signalChannelVisibility(int sceneIndex, int channelIndex, bool bVisible);

public slots:
    void slotChannelOperation(int operationType, int index);
    void slotDeleteChannel(int index);
    void slotShowMore(QPoint pos, int channelIndex);
    void slotAddChannel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

protected slots:
    void slotClickSpreadButton();
    void slotSwitchChannel(int index);
    void slotChangeVisiblity(int channelIndex, bool bVisible);
    void slotRenameOver(int channelIndex, QString name);
    void slotAdjustChannelOrder(int oldIndex, int newIndex, bool bSelected);
    void slotUpdateChannelSourceCount(int sceneIndex, int channelIndex);
    void slotOpenCurrentChannelSettingWindow();
    void slotSelectedBackgroundChannel();

private:
    friend class ::ChannelManagerTestAccess;

    void initUI();
    void initConnections();
    void insertChannelRow(int channelIndex);
    bool removeChannelRow(int row);
    int rowOfChannel(int channelIndex) const;
    void renumberChannelRows(int fromRow);
    void switchChannel(int channelIndex, bool emitSignal);
    void updateAddButtonState();
    void closeAddChannelMenu();
    void closeMoreMenu();
    void trackChannelOperation(const QString &operaType, const QString &channelType);
    // False, with one log line, for a channel the shown scene does not hold.
    bool isKnownChannel(int channelIndex, const char *where) const;
    int channelCount() const;
    void addChannel(int operationType);
    void duplicateChannel(int index);
    void askToDeleteChannel(int index);
    void openSettings(int index);

    QPushButton *m_pSpreadButton = nullptr;
    QPushButton *m_pAddButton = nullptr;
    DraggableListWidget *m_pChannelList = nullptr;
    QPointer<ChannelItemWidget> m_pCurrentItem;
    QPointer<MoreOperationWindow> m_pAddMenu;
    QPointer<MoreOperationWindow> m_pMoreMenu;
    int m_iSceneIndex = -1;
};

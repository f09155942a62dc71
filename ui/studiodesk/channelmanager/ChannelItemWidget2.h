#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class ChannelItemWidget2TestAccess;
class ChannelNameEditor;
class QLabel;
class QLineEdit;
class QPushButton;

// One channel row of the channel list over the scenario store: the channel
// of a scene, addressed by the two indexes its owner keeps current. The row
// renames the channel in place and shows or hides it, writing the store
// first and announcing on the hub only what the store took. While it lives
// it filters the application's events, so a press anywhere commits an open
// rename. Main thread.
class ChannelItemWidget2 : public QWidget
{
    Q_OBJECT

public:
    ChannelItemWidget2(int sceneIndex, int channelIndex, QWidget *parent = nullptr);
    ~ChannelItemWidget2() override;

    void getIndex(int &sceneIndex, int &channelIndex) const;
    // Later writes and announcements use the new positions; nothing is read again.
    void setIndex(int sceneIndex, int channelIndex);
    // Style property "state": "selected" or "normal".
    void setSelectedStyle(bool selected);
    bool isSelected() const { return m_bSelected; }
    bool isDragEnabled() const { return m_bDragEnabled; }
    void setDragEnabled(bool enabled) { m_bDragEnabled = enabled; }
    // The channel's type (-1 until the store answered; 0 the background).
    int getChannelType() const { return m_iChannelType; }
    QString getChannelId() const { return m_strChannelId; }
    // The open hand on the row's handle; off while the row is dragged.
    void setOpenHandCursor(bool on);
    // A press and release on the row, told apart from a drag by the list.
    void clickItem(const QPoint &pos);
    void startEditName();
    bool isEditing() const;
    // The visibility hot key's path: as a click on the eye.
    void toggleVisibility();
    // The row's picture at half size, for a drag preview.
    QPixmap getChannelIcon() const;

signals:
    void signalItemClicked(int channelIndex);
    void signalShowChannelSettingWidget(int channelIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

protected slots:
    void slotChangeVisibility();
    void slotShowMore();
    void slotRenameOver();
    void slotRenameChannel(int sceneIndex, int channelIndex, QString name);

private:
    friend class ::ChannelItemWidget2TestAccess;

    void initUI();
    void initVisibleState();
    void setItemState(const QString &state);
    void updateChannelName();
    void trackOperation(const QString &operationType);
    void showEyeToolTip();
    bool filterNameEdit(QEvent *event);
    QString iconPath() const;
    QString getItemStyle() const;
    QString getNameEditStyle(const QString &state) const;
    QString getVisibleButtonStyle() const;
    QString getMoreButtonStyle() const;

    QLabel *m_pIconLabel = nullptr;
    QLineEdit *m_pNameEdit = nullptr;
    QPushButton *m_pEyeButton = nullptr;
    QPushButton *m_pMoreButton = nullptr;
    bool m_bDragEnabled = true;
    int m_iChannelIndex = -1;
    int m_iSceneIndex = -1;
    int m_iChannelType = -1;
    QString m_strChannelId;
    QString m_strName;
    bool m_bSelected = false;
    std::unique_ptr<ChannelNameEditor> m_pName;
};

#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;

// One channel row of the channel list over the scenario store: the channel
// of a scene, addressed by the two indexes its owner keeps current.
class ChannelItemWidget2 : public QWidget
{
    Q_OBJECT

public:
    ChannelItemWidget2(int sceneIndex, int channelIndex, QWidget *parent = nullptr);

    void getIndex(int &sceneIndex, int &channelIndex) const;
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

signals:
    void signalItemClicked(int channelIndex);
    void signalShowChannelSettingWidget(int channelIndex);

private:
    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pNameLabel = nullptr;
    bool m_bDragEnabled = true;
    int m_iChannelIndex = -1;
    int m_iSceneIndex = -1;
    int m_iChannelType = -1;
    QString m_strChannelId;
    bool m_bSelected = false;
};

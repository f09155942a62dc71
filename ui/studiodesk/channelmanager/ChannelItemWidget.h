#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;

// One channel row of the earlier interface's channel list, over the older
// store: the channel of a scene, addressed by the two indexes its owner
// keeps current.
class ChannelItemWidget : public QWidget
{
    Q_OBJECT

public:
    ChannelItemWidget(int sceneIndex, int channelIndex, QWidget *parent = nullptr);

    void getIndex(int &sceneIndex, int &channelIndex) const;
    void setIndex(int sceneIndex, int channelIndex);
    // Style property "state": "selected" or "normal"; the flag goes into a
    // drag's payload.
    void setSelectedStyle(bool selected);
    bool isSelected() const { return m_bSelected; }
    // The lists drag only rows whose flag is set (all but the background).
    bool isDragEnabled() const { return m_bDragEnabled; }
    void setDragEnabled(bool enabled) { m_bDragEnabled = enabled; }
    // A press and release on the row, told apart from a drag by the list.
    void clickItem(const QPoint &pos);

signals:
    void signalShowMore(QPoint pos, int channelIndex);
    void signalChangeChannelVisiblity(int channelIndex, bool bVisible);
    void signalChannelRenameOver(int channelIndex, QString name);
    void signalItemClicked(int channelIndex);

private:
    QLabel *m_pNameLabel = nullptr;
    int m_iSceneIndex = -1;
    int m_iChannelIndex = -1;
    bool m_bSelected = false;
    bool m_bDragEnabled = true;
};

#pragma once

#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <memory>

class ChannelItemWidgetTestAccess;
class ChannelNameEditor;
class QLabel;
class QLineEdit;
class QPushButton;

// One channel row of the earlier interface's channel list, over the older
// store: kind icon, name, "%1 files", eye and more buttons. The row only
// reads the store; every change the user makes leaves as a signal with the
// row's channel index, and the owner writes and answers. Main thread.
class ChannelItemWidget : public QWidget
{
    Q_OBJECT

public:
    ChannelItemWidget(int sceneIndex, int channelIndex, QWidget *parent = nullptr);
    ~ChannelItemWidget() override;

    void getIndex(int &sceneIndex, int &channelIndex) const;
    void setIndex(int sceneIndex, int channelIndex);
    // Style property "state": "selected" or "normal"; the flag goes into a
    // drag's payload.
    void setSelectedStyle(bool selected);
    bool isSelected() const { return m_bSelected; }
    // The lists drag only rows whose flag is set (all but the background).
    bool isDragEnabled() const { return m_bDragEnabled; }
    void setDragEnabled(bool enabled) { m_bDragEnabled = enabled; }
    void startEditName();
    bool isEditing() const;
    // The count line again, after the channel's sources changed.
    void updateSourceCount() { updateFileCount(); }
    // A press and release on the row, told apart from a drag by the list.
    void clickItem(const QPoint &pos);

signals:
    void signalShowMore(QPoint pos, int channelIndex);
    void signalChangeChannelVisiblity(int channelIndex, bool bVisible);
    void signalChannelRenameOver(int channelIndex, QString name);
    void signalItemClicked(int channelIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

protected slots:
    void slotChangeVisibility();
    void slotShowMore();
    void slotRenameOver();

private:
    friend class ::ChannelItemWidgetTestAccess;

    void initUI();
    void initVisibleState();
    void setItemState(const QString &state);
    void updateChannelName();
    void updateFileCount();
    QPixmap getChannelIcon();
    bool filterNameEdit(QEvent *event);
    QString getItemStyle() const;
    QString getNameEditStyle(const QString &state) const;
    QString getLowerTextStyle() const;
    QString getVisibleButtonStyle() const;
    QString getMoreButtonStyle() const;

    QLabel *m_pIconLabel = nullptr;
    QLineEdit *m_pNameEdit = nullptr;
    QLineEdit *m_pCountLine = nullptr;
    QPushButton *m_pEyeButton = nullptr;
    QPushButton *m_pMoreButton = nullptr;
    QPushButton *m_pSpacerButton = nullptr;
    bool m_bDragEnabled = true;
    int m_iChannelIndex = -1;
    int m_iSceneIndex = -1;
    int m_iChannelType = -1;
    QPointF m_pressPoint;
    QPointF m_releasePoint;
    QString m_strName;
    bool m_bSelected = false;
    std::unique_ptr<ChannelNameEditor> m_pName;
};

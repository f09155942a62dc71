#pragma once

#include <QString>
#include <QWidget>

class ChannelContentWidget2;
class QStackedWidget;
class StackedContentWidgetTestAccess;

// The content panels of one scene, one per channel, with the selected
// channel's panel on show; the keys reach the panel on show. Lookups by
// channel id ignore case; the hub's add and delete requests name the scene
// exactly.
class StackedContentWidget : public QWidget
{
    Q_OBJECT

public:
    StackedContentWidget(QString sceneId, QWidget *parent);

    QString getSceneId() const { return m_strSceneId; }
    // Adds nothing when a panel has the id already.
    void addChannelContentWidget(const QString &channelId);
    void deleteChannelWidget(const QString &channelId);
    void deleteAllChannelWidgets();
    void showChannelContent(const QString &channelId);
    void channelHasSourceTransfering(const QString &channelId, bool &transfering) const;
    void hasSourceTransfering(bool &transfering) const;
    void deleteCurrentSource();
    void makeCurrentSourceResponseToEnterKey();
    void makeCurrentSourceResponseToUpKey();
    void makeCurrentSourceResponseToDownKey();
    void selectNextContent();
    void selectPreviousContent();
    void addLocalFileToCurrentChannel();
    void updateAllChannelContents();

    ChannelContentWidget2 *currentPanel() const;
    ChannelContentWidget2 *panel(const QString &channelId) const;

protected slots:
    void slotChannelHasSourceTransfering(QString channelId, bool &transfering);
    void slotAddChannelContentWidget(QString sceneId, QString channelId);
    void slotDeleteChannelCotentWidget(QString sceneId, QString channelId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::StackedContentWidgetTestAccess;

    int findPanel(const QString &channelId) const;
    ChannelContentWidget2 *panelAt(int index) const;

    QString m_strSceneId;
    QStackedWidget *m_pStack = nullptr;
};

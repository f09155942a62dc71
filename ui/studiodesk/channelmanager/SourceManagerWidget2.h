#pragma once

#include <QString>
#include <QWidget>

class QStackedWidget;
class SourceManagerWidget2TestAccess;
class StackedContentWidget;

// The source list: one content stack per scene of the scenario, the shown
// scene's stack on show with its selected channel's panel. Hot keys reach the
// panel on show through both levels. Lookups by scene id ignore case.
class SourceManagerWidget2 : public QWidget
{
    Q_OBJECT

public:
    explicit SourceManagerWidget2(QWidget *parent);

    void setCurrentScene(const QString &sceneId);
    void addScene(const QString &sceneId);
    void deleteScene(const QString &sceneId);
    void addChannelContentWidget(const QString &channelId);
    void deleteChannelWidget(const QString &channelId);
    void showChannelContent(const QString &channelId);
    void deleteCurrentSource();
    void makeCurrentSourceResponseToEnterKey();
    void makeCurrentSourceResponseToUpKey();
    void makeCurrentSourceResponseToDownKey();
    // Every channel's current media position or page into the store.
    void updateAllChannelContents();

    StackedContentWidget *currentStack() const;
    StackedContentWidget *stack(const QString &sceneId) const;

public slots:
    void slotSwitchScene(QString sceneId);
    void slotChannelSelected(QString sceneId, QString channelId);
    // Only ever sets the flag.
    void slotSceneHasSourceTransfering(QString sceneId, bool &transfering);
    void slotSelectPreviusContent();
    void slotSelectNextContent();
    // Ctrl+N: the channel on show picks a local file.
    void slotAddLocalFileToCurrentChannel();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::SourceManagerWidget2TestAccess;

    int findStack(const QString &sceneId) const;
    StackedContentWidget *stackAt(int index) const;

    QStackedWidget *m_pStack = nullptr;
};

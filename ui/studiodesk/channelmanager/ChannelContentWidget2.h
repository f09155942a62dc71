#pragma once

#include <QString>
#include <QWidget>

class ChannelSourceWidget;
class DocContentWidget;
class QStackedWidget;
class ChannelContentTestAccess;

// The content area of one channel: its source strip, and a document's page
// list in the strip's place while its pages are open, with the way back. The
// channel's keys go to whichever is shown. Hub signals for other scenes or
// channels (compared with case) are ignored, so every panel stays connected.
class ChannelContentWidget2 : public QWidget
{
    Q_OBJECT

public:
    ChannelContentWidget2(QString sceneId, QString channelId, QWidget *parent);

    void makeCurrentSourceResponseToDownKey();
    void makeCurrentSourceResponseToUpKey();
    void selectNextContent();
    void selectPreviousContent();
    // Ctrl+N: the open-file dialog while the strip is shown and has room.
    void addLocalFileToChannel();
    void makeCurrentSourceResponseToEnterKey();
    void deleteCurrentSource();
    void notifyTargetSource();
    void saveSourceStatus();
    bool hasSourceTransfering() const;
    QString getChannelId() const { return m_strChannelId; }
    QString getSceneId() const { return m_strSceneId; }

    bool showsPages() const;

protected slots:
    void slotShowPages(QString sceneId, QString channelId, QString sourceId, int iPageNo);
    void slotBackToChannelContent(QString sceneId, QString channelId);
    void slotPageSelected(QString sceneId, QString channelId, QString sourceId, int iPageNo);
    void slotUpdateSourcePage(QString sourceId, int iPageIndex);

private:
    friend class ::ChannelContentTestAccess;

    void initUI();
    void initSourceWidget();
    bool isMine(const QString &sceneId, const QString &channelId) const;
    bool showsStrip() const;

    QStackedWidget *m_pStack = nullptr;
    ChannelSourceWidget *m_pSourceWidget = nullptr;
    DocContentWidget *m_pDocContentWidget = nullptr;
    QString m_strSceneId;
    QString m_strChannelId;
};

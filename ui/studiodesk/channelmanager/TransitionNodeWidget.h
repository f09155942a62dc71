#pragma once

#include "studiodesk/FileTransferInfo.h"

#include <QString>
#include <QWidget>

class CircularProgressWidget;
class QLabel;
class QStackedLayout;
class TransitionNodeWidgetTestAccess;
class TransitionTagWidget;

// The card of a document or picture that is still uploaded, converted or
// downloaded, in the place of its future source tile: a loading page with a
// progress ring or a failed page, over the file's tag. The file's processor
// pushes state (TransitionState) and progress.
class TransitionNodeWidget : public QWidget
{
    Q_OBJECT

public:
    TransitionNodeWidget(QString md5, int fileType, QString filePath, QString name, QString suffix,
                         QWidget *parent = nullptr);
    ~TransitionNodeWidget() override;

    void setSceneChannel(const QString &sceneId, const QString &channelId);
    void getSceneChannel(QString &sceneId, QString &channelId) const;
    QString md5() const { return m_strMd5; }
    int transitionState() const { return m_iState; }
    // The failed page's text: why it failed, when that says more than
    // "Upload failed"; empty gives that text back.
    void setFailureText(const QString &text);
    QString failureText() const;

    // The file its processor prepares; the card's owner hands both to the
    // file registry.
    FileTransferInfo transferInfo() const;
    bool isInTransfer() const;
    bool isPendingFor(const QString &md5) const { return isInTransfer() && md5 == m_strMd5; }
    // Stops the transfer and asks the owner to take the card away.
    void requestDelete();
    void notifyAddFileSource();

public slots:
    void slotSynStateUI(int transitionState);
    void slotSynProgress(int value);

signals:
    void signalAddFileSource(QString md5);
    void signalNodeAbort();
    void signalRemoveTransitionNode();
    void signalNodeDestructed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::TransitionNodeWidgetTestAccess;

    QWidget *buildLoadingPage();
    QWidget *buildFailedPage();
    void deleteFromTag();

    QStackedLayout *m_pStack = nullptr;
    CircularProgressWidget *m_pRing = nullptr;
    QLabel *m_pFailureLabel = nullptr;
    TransitionTagWidget *m_pTag = nullptr;
    QString m_strMd5;
    int m_iFileType = 0;
    QString m_strFilePath;
    QString m_strName;
    QString m_strSuffix;
    int m_iState = 0;
    QString m_strSceneId;
    QString m_strChannelId;
};

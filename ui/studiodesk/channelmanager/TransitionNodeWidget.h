#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

// The card of a document that is still uploaded or converted, in the place of
// its future source tile: a running or failed look over the file's name and a
// delete button. The file's processor pushes the state: 1 and 2 are the
// running look, 10 the failed one; 9 and 10 end a transfer.
class TransitionNodeWidget : public QWidget
{
    Q_OBJECT

public:
    enum TransitionState { NotStarted = 0, Uploading = 1, Registering = 2, Finished = 9, Failed = 10 };

    TransitionNodeWidget(QString md5, int fileType, QString filePath, QString name, QString suffix,
                         QWidget *parent = nullptr);

    void setSceneChannel(const QString &sceneId, const QString &channelId);
    void getSceneChannel(QString &sceneId, QString &channelId) const;
    QString md5() const { return m_strMd5; }
    int transitionState() const { return m_iState; }

    // Starts the file on its way: the card shows the running look until its
    // processor reports. No processor runs in this build of the studio, so the
    // card stays there until it is removed.
    void startTransfer();
    bool isInTransfer() const { return m_iState != Finished && m_iState != Failed; }
    bool isPendingFor(const QString &md5) const { return isInTransfer() && md5 == m_strMd5; }
    // Stops the transfer and asks the owner to take the card away.
    void requestDelete();
    void notifyAddFileSource();

public slots:
    void slotSynStateUI(int transitionState);

signals:
    void signalAddFileSource(QString md5);
    void signalNodeAbort();
    void signalRemoveTransitionNode();

private:
    QString m_strMd5;
    int m_iFileType = 0;
    QString m_strFilePath;
    QString m_strName;
    QString m_strSuffix;
    int m_iState = NotStarted;
    QString m_strSceneId;
    QString m_strChannelId;
    QStackedWidget *m_pStack = nullptr;
    QPushButton *m_pDeleteButton = nullptr;
};

#pragma once

#include "studiodesk/FileTransferInfo.h"

#include <QGraphicsObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>

class CustomSliderItem;
class CustomTextItem;
class QMovie;
class TransitionNodeTestAccess;

// The transfer card of a channel's source strip: a graphics item in the place
// of the future source tile with a loading animation, "Loading..." and a
// progress bar, or the failed look, and a delete button in the states that
// allow one. The file's processor pushes state (TransitionState) and
// progress.
class TransitionNodeItem : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit TransitionNodeItem(QString md5, QGraphicsItem *parent = nullptr);

    void setFileInfo(int fileType, const QString &path, const QString &name, const QString &ext);
    // The channel whose transfer record the file's processor ends or fails,
    // also when the card is gone by then.
    void setSceneChannel(const QString &sceneId, const QString &channelId);
    void getSceneChannel(QString &sceneId, QString &channelId) const;
    // The file its processor prepares; the card's owner hands both to the
    // file registry.
    FileTransferInfo transferInfo() const;
    bool isInTransfer() const;
    bool isPendingFor(const QString &md5) const { return isInTransfer() && md5 == m_strMd5; }
    void notifyAddFileSource();
    QString md5() const { return m_strMd5; }
    int transitionState() const { return m_iState; }
    // As TransitionNodeWidget::setFailureText.
    void setFailureText(const QString &text);
    QString failureText() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

public slots:
    void slotSynStateUI(int state);
    void slotSynProgress(int value);
    void slotFrameChanged();

signals:
    void signalAddFileSource(QString md5);
    void signalRemoveTransitionNode();
    void signalNodeAbort();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    friend class ::TransitionNodeTestAccess;

    QString deleteButtonPicture() const;
    void paintStateText(QPainter *painter, const QRectF &above, const QString &text) const;

    QString m_strMd5;
    int m_iState = 0;
    QPointer<QMovie> m_pMovie;
    CustomSliderItem *m_pProgress = nullptr;
    CustomTextItem *m_pCaption = nullptr;
    QRectF m_deleteRect;
    QString m_strFailureText;
    int m_iFileType = 0;
    QString m_strPath;
    QString m_strName;
    QString m_strExt;
    QString m_strSceneId;
    QString m_strChannelId;
    QPointF m_pressPos;
};

#pragma once

#include <QGraphicsItem>
#include <QMutex>
#include <QObject>
#include <QRectF>
#include <QSharedPointer>
#include <QString>

#include <atomic>

class CFileBase;

// The canvas item of one channel of a scene: its place among the scene's
// channels, its engine ids and the source object that feeds the channel. The
// item itself paints nothing; the channel's picture is composed by the
// image-effects engine from the frames its source sends.
//
// Item coordinates equal scene coordinates: the item stays at the origin and
// its rectangle carries its geometry.
class vyoGraphicsRectItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    enum { Type = QGraphicsItem::UserType + 1 };

    explicit vyoGraphicsRectItem(const QRectF &rect, QGraphicsItem *parent = nullptr);
    ~vyoGraphicsRectItem() override;

    int type() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    int getChannelOrder() const;
    void setChannelOrder(int index);
    QString getChannelID() const;
    void setChannelID(const QString &channelId);
    int getChannelFilterID() const;
    void setChannelFilterID(int channelFilterId);
    // Read by the transition thread as well.
    int getChannelType() const;
    void setChannelType(int channelType);
    // Set by the canvas once the item's source is open; read on the refresh thread.
    bool isSourceLoaded() const;
    void setSourceLoaded(bool loaded);

    // The channel's current source object, null while it has none; safe to
    // call from the refresh and transition threads.
    QSharedPointer<CFileBase> currentSource() const;

    // Starts the source's capture (cameras only while the item is visible)
    // and clears the stopped state.
    void startSourceCapture();
    // Stops the source's capture, dropping the source when release is set,
    // and enters the stopped state.
    void stopSourceCapture(bool release);
    bool isCaptureStopped() const;
    // Pauses the channel's media while its scene is switched away; an item
    // without a media source has nothing to pause.
    void stopMediaWhenSwitchScene(bool switchingAway);
    // Hands the source's newest picture to the engine; refresh thread.
    void sendSingleImage();

private:
    mutable QMutex m_sourceMutex;
    QSharedPointer<CFileBase> m_ptrFileBase;
    int m_iChannelIndex = 0;
    std::atomic<bool> m_bSourceLoaded{false};
    int m_iChannelFilterID = 0;
    std::atomic<int> m_iChannelType{1};
    int m_iSourceType = -1;
    QString m_strChannelID;
    QRectF m_itemRect;
    bool m_bCaptureStopped = false;
};

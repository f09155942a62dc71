#pragma once

#include "studiodesk/sceneshow/graphicspart/CanvasChannelLook.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

class VyoGraphicsSceneTestAccess;
class vyoGraphicsRectItem;
struct CanvasOutput;

namespace OcuviGraphics {

// The channel items of a canvas as the canvas keeps them: the ones it made,
// in creation order (what the source refresh walks), the current item with
// its order and engine channel, the scene's main camera item, and how a new
// item is made and placed. Lookups take the canvas's channel items, topmost
// first. Main thread.
class CanvasItemRoster
{
public:
    using Items = QList<vyoGraphicsRectItem *>;

    // The width of a new item's default rectangle; a portrait view's is narrower.
    static constexpr int kDefaultItemWidth = 400;

    // No item without an engine scene, of an unknown type or at a negative
    // order; each refusal is logged.
    static bool canCreate(int sceneFilterId, int index, int channelType);
    // Longer spans than a minute come only from damaged records; a span that
    // is no number or negative gives no transition.
    static double sanitisedSpan(double seconds);
    // The rectangle a channel of the earlier store gets: rect in output
    // pixels; a null or unusable one gives the default rectangle.
    static QRect storedRect(const QRect &rect, int index, int channelType, const QRectF &visible, bool portrait,
                            const QSize &output);
    // The same for a channel of the scenario model, rect in the reference
    // frame; a rectangle off the canvas is restored from the turned one or
    // brought onto the canvas here, while the file keeps it until the
    // presenter moves the channel.
    static QRectF scenarioRect(const QRectF &rect, const QRectF &turned, const QString &channelId, int channelType,
                               const QRectF &visible, bool portrait);

    // The new item's engine channel becomes the current one.
    void takeEngineChannel(int sceneFilterId);
    // An item at the order on the current engine channel, with the output's format.
    vyoGraphicsRectItem *build(const QRectF &rect, int index, int channelType, const CanvasOutput &output) const;

    // The items made, in creation order; true when the list changed.
    const Items &created() const { return m_listChannelItem; }
    bool add(vyoGraphicsRectItem *item);
    bool remove(vyoGraphicsRectItem *item);

    vyoGraphicsRectItem *current() const { return m_pCurRectItem; }
    int currentIndex() const { return m_iCurChannelIndex; }
    vyoGraphicsRectItem *mainCamera() const { return m_pMainCameraItem; }
    int mainCameraIndex() const { return m_iMainCameraIndex; }
    // A new item at the order.
    void setCurrent(vyoGraphicsRectItem *item, int index);
    // The item and its order and engine channel.
    void makeCurrent(vyoGraphicsRectItem *item);
    // The pointer or a highlight chose it; the ids follow with refreshIds.
    void setCurrentItem(vyoGraphicsRectItem *item) { m_pCurRectItem = item; }
    void refreshIds();
    // No order and no engine channel; the item stays.
    void clearIds();
    void setMainCamera(vyoGraphicsRectItem *item, int index);
    // The item goes: it is neither current nor the main camera afterwards.
    void forget(vyoGraphicsRectItem *item);

    // The current item for its own order, else the item of that order.
    vyoGraphicsRectItem *atIndex(int index, const Items &items) const;
    CanvasChannelLook::Channel lookAt(int index, const Items &items) const;
    // Only while the channel shows that source.
    static CanvasChannelLook::Channel lookShowing(const Items &items, const QString &channelId,
                                                  const QString &sourceId);

private:
    friend class ::VyoGraphicsSceneTestAccess;

    Items m_listChannelItem;
    vyoGraphicsRectItem *m_pCurRectItem = nullptr;
    int m_iCurChannelIndex = -1;
    int m_iCurChannelFilterID = 0;
    vyoGraphicsRectItem *m_pMainCameraItem = nullptr;
    int m_iMainCameraIndex = -1;
};

} // namespace OcuviGraphics

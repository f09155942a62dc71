/*
 * Puts stickers on the scene as items of their own and has one layer item, made with the first
 * sticker, supply their common picture. Adding or deleting a sticker redraws that layer and then
 * signals the canvas, and overlay() hands the picture to the merge. Positions come in and go out
 * in the reference frame and are scaled to the visible scene rectangle in between. The list keeps
 * the order of adding, which infos() and stickerRemoved() rely on.
 */
#include "CanvasStickers.h"

#include "studiodesk/scenario/JsonFields.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerLayerItem.h"
#include "VyoConfirmDialog.h"
#include "vyoimage/OpenglImageManager.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <algorithm>

namespace OcuviGraphics {

CanvasStickers::CanvasStickers(QGraphicsScene *scene, QObject *parent)
    : QObject(parent)
    , m_pScene(scene)
{
}

bool CanvasStickers::addStaticSticker(const Place &place, const QString &sceneIdText, const QString &stickerId,
                                      const QString &imagePath, bool restoring, QRect rect, const QString &rotate)
{
    if (m_stickers.size() >= MaxStickers) {
        showLimitNotice();
        return false;
    }
    const QRectF visible = visibleRect();
    // The layer has to exist before refreshStickerImages below, which does nothing without one.
    ensureLayer(place, visible, sceneIdText);
    if (!rect.isValid()) {
        // Centred in the reference frame the mapping below reads.
        const QSize reference = place.portrait ? QSize(720, 1280) : QSize(1280, 720);
        // Landscape gives x = (1280 - 144) / 2 = 568 and y = (720 - 144) / 2 = 288; portrait gives
        // the two swapped.
        rect = QRect((reference.width() - 144) / 2, (reference.height() - 144) / 2, 144, 144);
    }
    m_pScene->clearSelection();
    bool ok = false;
    const double angle = rotate.toDouble(&ok);
    QRect mapped;
    if (!place.outputSize.isEmpty())
        mapped = toScene(rect, visible, place.portrait);

    auto *sticker = new vyoGraphicsStickerItem(mapped, ok && qIsFinite(angle) ? angle : 0.0);
    connect(sticker, &vyoGraphicsStickerItem::signalDeleteStaticSticker, this, &CanvasStickers::deleteStaticSticker);
    connect(sticker, &vyoGraphicsStickerItem::signalRefreshPixmap, this, &CanvasStickers::refreshStickerImages);
    connect(sticker, &vyoGraphicsStickerItem::signalStickerStateChanged, this, &CanvasStickers::stickerStateChanged);
    sticker->setStickerIds(sceneIdText, stickerId);
    sticker->setStickerImage(imagePath);
    m_pScene->addItem(sticker);
    // A sticker restored from the scenario stays unselected; a newly added one becomes the sole
    // selection, as the old one was cleared above.
    if (!restoring)
        sticker->setSelected(true);
    m_pScene->update();
    m_stickers << sticker;
    refreshStickerImages();
    emit stickerStateChanged();
    return true;
}

void CanvasStickers::ensureLayer(const Place &place, const QRectF &visible, const QString &sceneIdText)
{
    // Made once and then kept, even after the last sticker is gone. Later calls leave its
    // rectangle, engine scene and channel as the first call set them.
    if (m_pLayer)
        return;
    m_pLayer = new vyoGraphicsStickerLayerItem(visible.toRect());
    const int channelId = OpenglImageManager::instance()->genChannelFilters(place.engineSceneId, true);
    m_pLayer->setLayerChannel(place.engineSceneId, channelId, sceneIdText);
    m_pScene->addItem(m_pLayer);
}

QRectF CanvasStickers::visibleRect() const
{
    const QList<QGraphicsView *> shown = m_pScene->views();
    if (shown.isEmpty())
        return m_pScene->sceneRect();
    // The mapped viewport is a polygon, so its bounding rectangle is taken; it follows the view's
    // scrolling and scaling.
    return shown.first()->mapToScene(shown.first()->viewport()->contentsRect()).boundingRect();
}

// Scales each value by visible size over reference size and cuts off the fraction. On a visible
// 640 x 360, the landscape rectangle (568, 288, 144, 144) becomes (284, 144, 72, 72).
QRect CanvasStickers::toScene(const QRect &reference, const QRectF &visible, bool portrait)
{
    const double width = portrait ? 720 : 1280;
    const double height = portrait ? 1280 : 720;
    return QRect(int(reference.x() * visible.width() / width), int(reference.y() * visible.height() / height),
                 int(reference.width() * visible.width() / width), int(reference.height() * visible.height() / height));
}

QRect CanvasStickers::toReference(const QRectF &scene, const QRectF &visible, bool portrait)
{
    // Guards the divisions below; an empty visible rectangle gives a null result.
    if (visible.width() <= 0 || visible.height() <= 0)
        return {};
    const double width = portrait ? 720 : 1280;
    const double height = portrait ? 1280 : 720;
    // Rounds to the nearest pixel: at a visible width of 640, a scene x of 100.3 is 200.6 in
    // landscape and is kept as 201.
    return QRect(qRound(scene.x() * width / visible.width()), qRound(scene.y() * height / visible.height()),
                 qRound(scene.width() * width / visible.width()), qRound(scene.height() * height / visible.height()));
}

QList<StaticStickerInfo> CanvasStickers::infos(bool portrait) const
{
    const QRectF visible = visibleRect();
    QList<StaticStickerInfo> out;
    for (const vyoGraphicsStickerItem *sticker : m_stickers) {
        StaticStickerInfo info;
        QString sceneIdText;
        sticker->stickerIds(sceneIdText, info.stickerId);
        info.geometry = toReference(sticker->stickerRect(), visible, portrait);
        // Written as text, the form in which addStaticSticker takes the angle back.
        info.rotate = JsonFields::doubleText(sticker->stickerAngle());
        info.sticker = sticker->stickerImagePath();
        out << info;
    }
    return out;
}

void CanvasStickers::refreshStickerImages()
{
    if (!m_pLayer)
        return;
    m_pLayer->refreshLayerImage();
    emit layerChanged();
}

bool CanvasStickers::takesPressAt(const QPointF &scenePoint) const
{
    return std::any_of(m_stickers.cbegin(), m_stickers.cend(),
                       [&scenePoint](const vyoGraphicsStickerItem *s) { return s->takesPressAt(scenePoint); });
}

void CanvasStickers::deleteStaticSticker()
{
    // The sticker is known through sender() alone, so this works only when called by a sticker's
    // signal. A direct call, or a second request from a sticker already taken out, finds no index
    // and changes nothing.
    auto *sticker = qobject_cast<vyoGraphicsStickerItem *>(sender());
    const int index = m_stickers.indexOf(sticker);
    if (index < 0)
        return;
    m_stickers.removeAt(index);
    // removeItem hands ownership back to the caller, so the item has to be deleted here.
    m_pScene->removeItem(sticker);
    // The press that asked is still being delivered to the item.
    sticker->deleteLater();
    refreshStickerImages();
    m_pScene->update();
    // The index is the place before the removal: deleting the second of three stickers reports 1.
    emit stickerRemoved(index);
    emit stickerStateChanged();
}

CanvasOverlayLayer CanvasStickers::overlay(const QSize &orientedOutput) const
{
    // The layer outlives its last sticker, so the empty list is checked as well.
    if (!m_pLayer || m_stickers.isEmpty())
        return {};
    return {m_pLayer->channelId(), QRect(QPoint(0, 0), orientedOutput), m_pLayer->layerImage()};
}

void CanvasStickers::showLimitNotice() const
{
    VyoConfirmDialog notice(nullptr, QCoreApplication::translate("OcuviGraphics::VyoGraphicsScene", "Notice"),
                            QCoreApplication::translate("OcuviGraphics::VyoGraphicsScene",
                                                        "The loading of stickers has reached the maximum limit. "
                                                        "Please delete some stickers before loading."),
                            1, true, VyoConfirmDialog::tr("OK"), VyoConfirmDialog::tr("cancel"), true, QSize(420, 210),
                            false);
    // Blocks until the notice is closed; addStaticSticker returns false after that.
    notice.exec();
}

} // namespace OcuviGraphics

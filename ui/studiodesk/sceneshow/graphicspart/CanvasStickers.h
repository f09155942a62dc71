#pragma once

#include "studiodesk/StaticStickerInfo.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickState.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

class QGraphicsScene;
class StickerTestAccess;
class vyoGraphicsStickerItem;
class vyoGraphicsStickerLayerItem;

namespace OcuviGraphics {

// A canvas's static stickers: at most ten, their one layer with its engine
// channel, and their removal. Owned by the canvas, which hands it its scene
// and engine scene and forwards its two signals.
class CanvasStickers : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxStickers = 10;

    // The output a new sticker lands in; the place on the scene is the
    // visible rectangle of the scene's first view.
    struct Place
    {
        QSize outputSize;   // landscape
        bool portrait = false;
        int engineSceneId = -1;
    };

    explicit CanvasStickers(QGraphicsScene *scene, QObject *parent = nullptr);

    // False, after the notice, when the canvas has its ten.
    bool addStaticSticker(const Place &place, const QString &sceneIdText, const QString &stickerId,
                          const QString &imagePath, bool restoring, QRect rect, const QString &rotate);
    int count() const { return m_stickers.size(); }
    QList<vyoGraphicsStickerItem *> stickers() const { return m_stickers; }
    // Some sticker takes a left press at the scene point.
    bool takesPressAt(const QPointF &scenePoint) const;
    // The stickers as the scenario keeps them: in the reference frame, in
    // whole pixels, in the order of adding.
    QList<StaticStickerInfo> infos(bool portrait) const;
    // The sticker layer as the merge lays it over the whole output; not
    // shown while no sticker is left.
    CanvasOverlayLayer overlay(const QSize &orientedOutput) const;

    // A rectangle of the 1280 x 720 reference frame (720 x 1280 in portrait)
    // in the visible scene rectangle.
    static QRect toScene(const QRect &reference, const QRectF &visible, bool portrait);
    static QRect toReference(const QRectF &scene, const QRectF &visible, bool portrait);

public slots:
    void refreshStickerImages();
    // The delete icon of the sending sticker: it leaves the canvas.
    void deleteStaticSticker();

signals:
    void stickerStateChanged();
    // The layer's picture was drawn anew.
    void layerChanged();
    // Which sticker went: its place in the order of adding.
    void stickerRemoved(int index);

private:
    friend class ::StickerTestAccess;

    void ensureLayer(const Place &place, const QRectF &visible, const QString &sceneIdText);
    // The scene rectangle without a view.
    QRectF visibleRect() const;
    void showLimitNotice() const;

    QGraphicsScene *m_pScene = nullptr;
    // An item of the scene, deleted with it.
    vyoGraphicsStickerLayerItem *m_pLayer = nullptr;
    QList<vyoGraphicsStickerItem *> m_stickers;
};

} // namespace OcuviGraphics

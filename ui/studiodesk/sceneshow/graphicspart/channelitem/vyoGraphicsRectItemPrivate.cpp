#include "vyoGraphicsRectItemPrivate.h"

#include "studiodesk/sceneshow/graphicspart/CustomSpeedMenuItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomVolumeBarItem.h"
#include "capture/CFileBase.h"

#include <QImage>
#include <QPainter>

vyoGraphicsRectItemPrivate::vyoGraphicsRectItemPrivate(const QRectF &rect, QObject &owner)
    : m_viewRects(rect)
    , m_autoRecordFace(m_autoRecord, m_state, m_sources, m_playback, owner)
{
    // What the pieces tell each other; the owner is only the connections'
    // context, so they end with it.
    QObject::connect(&m_autoRecord.readinessTimer(), &QTimer::timeout, &owner, [this] { m_switch.checkStateReady(); });
    QObject::connect(&m_hubLink, &ChannelHubLink::settingsViewShown, &owner,
                     [this](bool shown) { m_state.filters.setSettingsViewShown(shown); });
    QObject::connect(&m_mediaFace, &ChannelMediaFace::pictureResized, &owner,
                     [this](QSize size) { m_state.setSourceSize(size); });
}

ChannelItemPainter::State vyoGraphicsRectItemPrivate::paintState() const
{
    ChannelItemPainter::State state;
    state.hovered = m_state.hovered;
    state.active = m_state.active;
    state.editable = m_state.isEditable();
    state.dragging = m_drag.dragMode() != ChannelItemDrag::NoDrag || m_drag.isDragging();
    state.content = m_frame.content();
    state.hit = m_frame.hitState();
    state.currentPage = m_paging.currentPage();
    state.maximised = m_drag.isMaximized();
    state.playing = m_playback.isPlaying();
    state.muted = m_playback.isMuted();
    state.loop = m_playback.isLoop();
    state.mirrorClip = m_look.params().isAirplayClipOn();
    state.volume = m_playback.volume();
    state.speed = m_playback.speed();
    state.speedLabel = m_playback.speedLabel();
    return state;
}

// Only the canvas shows the card: the engine, and every output with it, keeps
// the source's own picture.
void vyoGraphicsRectItemPrivate::paintStatusCard(QPainter *painter) const
{
    const QSharedPointer<CFileBase> source = m_sources.current();
    const QImage card = source ? source->statusCard() : QImage();
    if (card.isNull())
        return;
    const QRectF area = m_viewRects.itemRect();
    QRectF target(QPointF(0, 0), QSizeF(card.size()).scaled(area.size(), Qt::KeepAspectRatio));
    target.moveCenter(area.center());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, card);
    painter->restore();
}

void vyoGraphicsRectItemPrivate::closePopupsBesides(int area)
{
    if (area != ChannelItemHitArea::VolumeBar) {
        m_frame.hover().closeVolumeBar();
        if (m_controls.volumeBar()->isVisible())
            m_controls.volumeBar()->hide();
    }
    if (area != ChannelItemHitArea::SpeedMenu) {
        m_frame.hover().closeSpeedMenu();
        if (m_controls.speedMenu()->isVisible())
            m_controls.speedMenu()->hide();
    }
}

// The item's own release of a click: the drag has ended, popups the release
// missed close.
void vyoGraphicsRectItemPrivate::clickReleasedAt(const QPointF &scenePoint)
{
    closePopupsBesides(m_frame.popupAt(scenePoint));
    m_toolBar.click(scenePoint, false);
}

void vyoGraphicsRectItemPrivate::reapplyDisplay()
{
    m_look.redisplay(m_look.params().record().isClip);
}

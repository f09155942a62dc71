#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelAutoRecordFace.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelAutoRecordState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelCameraDevice.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelControlPictures.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelHubLink.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelInItemControls.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemDrag.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemFrame.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemPainter.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaControls.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaFace.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaPlayback.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPageTurn.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPictureLook.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelShareWatch.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSlot.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSwitch.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelThumbnailFeed.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelToolBarActions.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelViewRects.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"

#include <QPointF>
#include <QRectF>

class QPainter;

// The channel item's helpers, owned by the item. Each reads the state and
// the pieces declared before it; none of them, nor this holder, reaches the
// item, which carries out what they answer.
class vyoGraphicsRectItemPrivate
{
public:
    // owner: the item, the context of the automatic recording's
    // page-change connection.
    vyoGraphicsRectItemPrivate(const QRectF &rect, QObject &owner);

    // What the painter draws the frame, anchors and tool bar from.
    ChannelItemPainter::State paintState() const;
    // The current source's status card over the channel's area.
    void paintStatusCard(QPainter *painter) const;
    // The open volume bar or speed menu closes unless the area is its own.
    void closePopupsBesides(int area);
    // A click the item's own release caught, at the scene point.
    void clickReleasedAt(const QPointF &scenePoint);
    // The clip and the channel size follow a new rectangle.
    void reapplyDisplay();

    // Sources first, so that they are released last.
    ChannelSourceSlot m_sources;
    ChannelItemState m_state;
    ChannelViewRects m_viewRects;
    ChannelThumbnailFeed m_thumbnails;
    ChannelMediaPlayback m_playback;
    DocumentPaging m_paging;
    ChannelInItemControls m_controls;
    ChannelControlPictures m_controlPictures;
    ChannelItemPainter m_painter;
    ChannelAutoRecordState m_autoRecord;
    ChannelAutoRecordFace m_autoRecordFace;
    ChannelPictureLook m_look{m_state, m_sources, m_viewRects, m_paging};
    ChannelPageTurn m_pageTurn{m_paging, m_state, m_sources, m_look};
    ChannelItemDrag m_drag{m_state, m_viewRects, m_paging};
    ChannelCameraDevice m_cameraDevice{m_state, m_sources, m_thumbnails};
    ChannelShareWatch m_shareWatch{m_state, m_sources, m_thumbnails};
    ChannelItemFrame m_frame{m_state, m_viewRects, m_paging, m_shareWatch, m_drag};
    ChannelMediaFace m_mediaFace{m_state, m_sources, m_playback, m_controls};
    ChannelMediaControls m_mediaControls{m_state, m_mediaFace, m_playback, m_controls, m_frame.hover()};
    ChannelSourceSwitch m_switch{{m_state, m_sources, m_paging, m_viewRects, m_thumbnails, m_controls, m_playback,
                                  m_mediaFace, m_autoRecord, m_look, m_cameraDevice, m_shareWatch}};
    ChannelHubLink m_hubLink{m_state, {m_pageTurn, m_cameraDevice, m_thumbnails}};
    ChannelToolBarActions m_toolBar{m_state,
                                    {m_paging, m_sources, m_viewRects, m_frame, m_drag, m_pageTurn, m_mediaFace,
                                     m_playback, m_look, m_shareWatch}};
};

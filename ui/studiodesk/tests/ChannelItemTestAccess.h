#pragma once

#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/vyoGraphicsRectItemPrivate.h"

// The channel item's own helpers that tests read or drive: the camera device,
// the share window's watch, the media controls and playback, document paging,
// the in-item controls, their pictures, the current source, the thumbnail feed and the drag's relay
// thread and remembered mirror clip, the look's camera settings; and what its
// state holds of the scene, the source and the canvas.
class ChannelItemTestAccess
{
public:
    static ChannelShareWatch &shareWatch(vyoGraphicsRectItem &item) { return item.d->m_shareWatch; }
    static ChannelMediaControls &mediaControls(vyoGraphicsRectItem &item) { return item.d->m_mediaControls; }
    static const ChannelMediaPlayback &playback(const vyoGraphicsRectItem &item) { return item.d->m_playback; }
    static const DocumentPaging &paging(const vyoGraphicsRectItem &item) { return item.d->m_paging; }
    static const ChannelInItemControls &inItemControls(const vyoGraphicsRectItem &item) { return item.d->m_controls; }
    static const ChannelControlPictures &controlPictures(const vyoGraphicsRectItem &item)
    {
        return item.d->m_controlPictures;
    }
    static const ChannelThumbnailFeed &thumbnails(const vyoGraphicsRectItem &item) { return item.d->m_thumbnails; }
    static QThread *relayThread(const ChannelItemDrag &drag) { return drag.m_pRelayThread; }
    static const CameraSettings &cameraSettings(const ChannelPictureLook &look) { return look.m_cameraLook.settings(); }
    static QSize rememberedSize(const ChannelAirplayClip &clip) { return clip.m_remembered; }
    static QSize airplayClipSize(const ChannelItemDrag &drag) { return rememberedSize(drag.m_airplayClip); }
    static ChannelCameraDevice &cameraDevice(vyoGraphicsRectItem &item) { return item.d->m_cameraDevice; }
    static const ChannelCameraDevice &cameraDevice(const vyoGraphicsRectItem &item) { return item.d->m_cameraDevice; }
    static QString getSceneID(const vyoGraphicsRectItem &item) { return item.d->m_state.sceneId; }
    static int getAnimationDuration(const vyoGraphicsRectItem &item) { return item.d->m_state.animationDuration; }
    static int getFrameRate(const vyoGraphicsRectItem &item) { return item.d->m_state.frameRate; }
    static bool isItemVisible(const vyoGraphicsRectItem &item) { return item.d->m_state.m_bVisible; }
    static bool isItemHovered(const vyoGraphicsRectItem &item) { return item.d->m_state.hovered; }
    static SourceKind mirrorState(const vyoGraphicsRectItem &item) { return item.d->m_state.mirrorState; }
    static shareScreenInfo shareInfo(const vyoGraphicsRectItem &item) { return item.d->m_state.m_shareInfo; }
    static bool isCaptureStopped(const vyoGraphicsRectItem &item) { return item.d->m_state.m_bCaptureStopped; }
    static QSize getSourceRealSize(const vyoGraphicsRectItem &item) { return item.d->m_state.sourceSize(); }
    static QString sourceText(const vyoGraphicsRectItem &item) { return item.d->m_state.sourceLocation; }
    static int slidePageCount(const vyoGraphicsRectItem &item) { return item.d->m_state.m_iPptPageCount; }
    static bool isSlideShowSource(const vyoGraphicsRectItem &item) { return item.d->m_state.slideShowSource; }
    static QSharedPointer<CFileBase> source(const vyoGraphicsRectItem &item) { return item.d->m_sources.current(); }
};

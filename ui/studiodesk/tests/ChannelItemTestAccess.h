#pragma once

#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

// The channel item's own helpers that tests read or drive: the share window's
// watch, the media controls and playback, document paging, the in-item
// controls, their pictures, the thumbnail feed and the drag's relay thread.
class ChannelItemTestAccess
{
public:
    static ChannelShareWatch &shareWatch(vyoGraphicsRectItem &item) { return item.m_shareWatch; }
    static ChannelMediaControls &mediaControls(vyoGraphicsRectItem &item) { return item.m_mediaControls; }
    static const ChannelMediaPlayback &playback(const vyoGraphicsRectItem &item) { return item.m_playback; }
    static const DocumentPaging &paging(const vyoGraphicsRectItem &item) { return item.m_paging; }
    static const ChannelInItemControls &inItemControls(const vyoGraphicsRectItem &item) { return item.m_controls; }
    static const ChannelControlPictures &controlPictures(const vyoGraphicsRectItem &item)
    {
        return item.m_controlPictures;
    }
    static const ChannelThumbnailFeed &thumbnails(const vyoGraphicsRectItem &item) { return item.m_thumbnails; }
    static QThread *relayThread(const ChannelItemDrag &drag) { return drag.m_pRelayThread; }
};

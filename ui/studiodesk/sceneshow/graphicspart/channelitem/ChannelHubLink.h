#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"

#include <QObject>
#include <QString>

class ChannelCameraDevice;
class ChannelPageTurn;
class ChannelThumbnailFeed;
struct ChannelItemState;

// A channel item's page-key, step and thumbnail requests from the hub (the
// item's slots hand them on), the camera list and the 3D settings view.
// Every item hears every request; the ones that name a channel or source are
// filtered here, so only the item they name acts. What the item does itself
// leaves on this object's signals. Main thread.
class ChannelHubLink : public QObject
{
    Q_OBJECT

public:
    struct Helpers
    {
        ChannelPageTurn &pages;
        ChannelCameraDevice &camera;
        ChannelThumbnailFeed &thumbnails;
    };

    ChannelHubLink(const ChannelItemState &state, const Helpers &helpers);

    // Page keys announced for a channel: its page keys log what they turn;
    // the left and right keys act without a slide source id.
    void channelKey(const QString &channelId, DocumentPaging::PageKey key);
    // The same announced for a source, unlogged.
    void sourceKey(const QString &sourceId, DocumentPaging::PageKey key);
    // Space and Enter announced for a channel.
    void channelStep(const QString &channelId);
    // A picture of this channel's source asked for by its area; a network
    // camera not yet started asks when it starts.
    void thumbnailAsked(const QString &channelId, const QString &sourceId);

signals:
    void stepAsked();
    // The 3D avatar settings view shows or hides.
    void settingsViewShown(bool shown);

private:
    const ChannelItemState &m_state;
    Helpers m_helpers;
};

#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSharedPointer>

class CFileBase;
class vyoGraphicsRectItem;

// What a refresh tick needs of one channel item, read on the GUI thread.
struct ChannelTickEntry
{
    int channelFilterId = -1;
    // The item's rectangle in output pixels.
    QRect viewRect;
    bool visible = false;
    bool loaded = false;
    // Keeps the source alive while a tick uses it.
    QSharedPointer<CFileBase> source;
    bool switchAnimating = false;
    // The source refresh only walks the channels the canvas created.
    bool created = false;
    // Dereferenced on the GUI thread only.
    QPointer<vyoGraphicsRectItem> item;
};

// The canvas as the refresh thread sees it. Published whole by the GUI thread
// and never changed afterwards, so a tick reads it without a lock.
struct CanvasTickState
{
    int viewCount = 0;
    // Channel items bottom to top.
    QList<ChannelTickEntry> channels;
};

#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <array>
#include <map>
#include <vector>

class QColor;
class QRegion;

// The merger's CPU composition: layers drawn with QPainter into a picture
// no output holds, from reduced copies of the channels' pictures kept while
// they stay. Stands alone because it touches no GL state: the merger hands
// it the pictures and reads the composed result.
//
// Threads: used on the scene's thread only, as its merger.
class PaintedComposer
{
public:
    // Starts a composition of the size for up to layers layers.
    void begin(const QSize &size, int layers);
    // Adds the shown part of a channel's picture, fitted into area.
    void addLayer(int channelId, const QRect &area, const QImage &picture, const QRect &shown, bool premultiplyHere);
    // Fills what no opaque layer hides with the background and draws the
    // layers over it, first added lowest.
    void finish(const QColor &background);
    // The composed picture, Format_ARGB32_Premultiplied.
    const QImage &picture() const;

    // Drops the copies of channels that channels no longer holds.
    template <typename Channels>
    void dropCopiesNotIn(const Channels &channels)
    {
        for (auto it = m_copies.begin(); it != m_copies.end();) {
            if (channels.count(it->first) == 0)
                it = m_copies.erase(it);
            else
                ++it;
        }
    }

private:
    // A channel's picture as last drawn: in a layer's format, reduced when
    // drawn below half size, kept while the picture, part and level stay.
    struct ReducedCopy
    {
        qint64 sourceKey = 0;
        QRect shown;
        int level = -1;
        bool premultiplied = false;
        QImage picture;
        // The picture scaled to its place, once it stays from tick to tick.
        QImage fitted;
        QRect fittedPlace;
    };

    // A layer as drawn: source of picture into target.
    struct PaintedLayer
    {
        QImage picture;
        QRectF target;
        QRectF source;
    };

    void takeUnheldPicture(const QSize &size);
    static QRegion hiddenBackground(const std::vector<PaintedLayer> &painted);
    static void useFittedCopy(ReducedCopy &copy, PaintedLayer *entry);

    std::map<int, ReducedCopy> m_copies;
    // Handed out shared, so a composition goes into whichever of these no
    // one else holds: the outputs may still hold the two before.
    QImage m_painted;
    std::array<QImage, 2> m_sparePainted;   // composed longest ago first
    // The layers of the composition under way; emptied when it is finished,
    // so no copy stays shared between ticks.
    std::vector<PaintedLayer> m_layers;
};

#pragma once

#include "studiodesk/ChannelData.h"

#include <QString>

namespace OcuviGraphics {
class VyoGraphicsScene;
}

// Puts one stored channel of a scene back on its canvas: the item with its
// position and transition, the selected source as its kind asks for (a
// camera or phone mirror with its stored look), the visibility, rotation and
// perspectives. Documents show their stored page; paged documents also tell
// the hub which page is selected.
class SceneChannelRestorer
{
public:
    SceneChannelRestorer(OcuviGraphics::VyoGraphicsScene *canvas, const QString &sceneId);

    // needCapture becomes true when the shown source is a local camera.
    void restore(int index, const ChannelData &channel, bool &needCapture) const;

    // The picture of page n (from 1) of a converted document.
    static QString pagePicture(const QString &contentFolder, int page);
    // Word, e-book and PDF pages turn with their neighbours shown: none
    // before page 1 (an empty text), none after the last (a null text).
    static bool hasPageNeighbours(int fileType);
    struct PageNeighbours
    {
        QString before;
        QString after;
    };
    static PageNeighbours neighboursOf(const QString &contentFolder, int page, int pageCount);
    static bool isSlideShow(int fileType);
    // An empty span reads 0; text that is no number reads 0 as well.
    static double animationSpanOf(const QString &span);

private:
    void showSource(int index, const ChannelData &channel, const SourceData &source, bool &needCapture) const;
    void showPagedDocument(int index, const QString &channelId, const SourceData &source) const;

    OcuviGraphics::VyoGraphicsScene *m_canvas;
    QString m_strSceneId;
};

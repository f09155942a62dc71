#pragma once

#include <QImage>

// How a document page reaches the channel's chain: fitted to the first
// page's size (file type 2 with a known page size), limited to 7680 pixels a
// side, and joined to the next page while the view scrolls past an edge.
// Plain functions; any thread.
class DocumentPage
{
public:
    static void prepare(QImage &picture, int fileType, float pageWidth, float pageHeight);
    static void fitTo(QImage &picture, int width, int height);
    static void limitSize(QImage &picture);
    // Joins the next page below (y above 1) or above (y below 0) the picture
    // with a 2-pixel grey seam.
    static void mergeNext(float y, QImage &picture, const QImage &next);
};

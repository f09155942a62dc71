#pragma once

#include "CFileBase.h"

#include <QMutex>
#include <QSize>

// A still picture or a rendered document page. Pictures are kept as RGBA8888
// at the size their area shows them (shownSize), within the output's
// reference size; a second picture holds the next page for the page-turn
// transition and the scroll past a page's end.
//
// Threads: loading, setImg and changeOutput run on the main thread; the frame
// pull, the thumbnail fetch and the transition read the pictures from their
// own threads, so pictures and the changed flag are published under m_mutex.
// Only the frame pull and the next-page hand-off consume the changed flag:
// a thumbnail or transition read must not swallow a new picture's flag.
class CPicType : public CFileBase
{
    Q_OBJECT

public:
    CPicType(int sceneId, int channelId, QObject *parent = nullptr);

    bool load(QString path, bool flag) override;
    bool loadPdfNextPage(QString path);
    bool setImg(QImage &picture);
    bool sendSingleImage() override;
    bool getImg(QImage &out) override;
    bool getPdfNextPage(QImage &out) override;
    QRect getImgRect() override;
    // width and height: the area's size in output pixels, zoom included.
    void changeOutput(int width, int height, const QRect &visible) override;

    QSize getLoadSize(const QSize &size);
    // The size a picture is shown at in an area of that size: scaled down,
    // never up, until it just covers the area, as the area cuts it to its
    // shape and scrolls a long page at the area's width. A quarter turn of
    // the picture must stay as sharp, so the larger of the two coverings
    // holds. Unchanged for an empty area.
    static QSize shownSize(const QSize &picture, const QSize &area);
    QImage changePdfSrcImgSize(int width, int height, const QImage &page);

private:
    QImage readFitted(const QString &path);

    QImage m_image;
    QImage m_imgNextPage;
    int m_iRefWidth = 0;
    int m_iRefHeight = 0;
    QSize m_areaSize;
    // The file's own size, as last read.
    QSize m_fileSize;
    QString m_strFilePath;
    mutable QMutex m_mutex;
};

#pragma once

#include "CFileBase.h"

#include <QMutex>
#include <QSize>

// A still picture or a rendered document page. Pictures are fitted to the
// output's reference size and kept as RGBA8888; a second picture holds the
// next page for the page-turn transition.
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
    void changeOutput(int width, int height, const QRect &visible) override;

    QSize getLoadSize(const QSize &size);
    QImage changePdfSrcImgSize(int width, int height, const QImage &page);

private:
    QImage readFitted(const QString &path);

    QImage m_image;
    QImage m_imgNextPage;
    int m_iRefWidth = 0;
    int m_iRefHeight = 0;
    QString m_strFilePath;
    mutable QMutex m_mutex;
};

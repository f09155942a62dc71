#pragma once

#include <QImage>
#include <QObject>
#include <QRunnable>
#include <QSize>
#include <QString>

// Writes one slide picture as a 162 x 99 cover-cropped thumbnail. Runs once
// on the global thread pool, which deletes it; run and generateThumbnail run
// on the pool thread, the signal reaches its receiver queued.
class PptThumbTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    PptThumbTask(int page, QString thumbnailPath, QImage picture);

    void run() override;
    bool generateThumbnail();
    // The picture scaled to cover size, the overflow cut equally at both
    // ends, or with fromTop a taller picture's overflow cut at its bottom
    // only; null for an empty picture or size. Never makes a picture larger
    // than the given one or the size, whatever their shapes.
    static QImage coverThumbnail(const QImage &picture, const QSize &size, bool fromTop = false);

signals:
    void signalThumbGenerated(int page, bool bSucc);

private:
    int m_iPage;
    QString m_strThumbnailPath;
    QImage m_picture;
    QSize m_thumbSize{162, 99};
};

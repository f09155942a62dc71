#pragma once

#include "studiodesk/recordmanager/SegmentData.h"

#include <QImage>
#include <QObject>
#include <QString>

class CMediaType;
class MediaClip;

// The cover of a finished clip: the first kept frame of the first segment,
// saved as a JPEG picture into the work folder. With one segment the page's
// current player gives the frame; with several a muted extra player opens
// the first segment's file. Main thread only.
class ClipCoverGrabber : public QObject
{
    Q_OBJECT

public:
    explicit ClipCoverGrabber(QObject *parent = nullptr);
    ~ClipCoverGrabber() override;

    // Forgets the last cover and asks for a new one. firstValidStart: where
    // the current player finds the first kept frame.
    void start(const SegmentList &snapshot, MediaClip *current, qint64 firstValidStart, const QString &dir);
    // The current player's next frame is the cover.
    bool wantsFrame() const { return m_bGetNewCoverImg; }
    void takeFrame(const QImage &img);
    QString coverPath() const { return m_strCoverImg; }
    void clear() { m_strCoverImg.clear(); }

signals:
    void coverSaved(const QString &path);

private slots:
    void slot_mediaStarted();
    void slot_finishCoverImg(const QImage &img);

private:
    void releaseCoverMedia();

    CMediaType *m_pCoverMedia = nullptr;
    bool m_bGetNewCoverImg = false;
    QString m_strCoverImg;
    QString m_strDir;
    qint64 m_iCoverPosition = 0;
};

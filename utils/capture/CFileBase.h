#pragma once

#include "vyoimage/VyoImageTypes.h"

#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QRect>
#include <QString>

// The base of every scene source. A channel item drives its source only through
// these virtual operations; the base hands pictures, document pages and
// transition steps to the image-effects engine on top of the per-source
// getters, and gives every other operation a neutral answer.
//
// Threads: sendSingleImage runs on the scene's refresh thread, processAnimation
// on the channel item's transition thread, everything else on the main thread.
// The base holds no lock: the values it reads are set by the main thread
// before the calls that read them, and every getImg override guards its own
// picture.
class CFileBase : public QObject
{
    Q_OBJECT

public:
    explicit CFileBase(QObject *parent = nullptr);
    ~CFileBase() override;

    virtual bool setAnimation(MergeType kind);
    virtual bool processAnimation(uint step, QRect rect);
    // Hands the newest picture to the engine. false: the source knows it had
    // no new picture since the last hand-over, or hands the very picture it
    // handed last (a video between two of its frames).
    virtual bool sendSingleImage();
    virtual bool sendPdfNextPage(int width, int height);
    virtual bool to(CFileBase *next);
    virtual bool from(CFileBase *previous);
    // Copies the newest picture into out; the result is the changed flag that
    // goes to the engine with it. An empty picture means nothing to show.
    virtual bool getImg(QImage &out);
    // The same for the canvas tick. A source that keeps the frames the tick
    // has not taken yet hands each once, in order, and again the one taken
    // last while none waits; any other hands its newest (getImg).
    virtual bool takeImg(QImage &out);
    virtual bool getPdfNextPage(QImage &out);
    virtual QRect getImgRect();
    // What the canvas shows over the source's picture to tell the presenter
    // of its state; it never goes to the engine, so the outputs keep the
    // source's picture. Null while there is nothing to tell. Main thread.
    virtual QImage statusCard() const;
    virtual void setDataFile(QJsonObject data);
    virtual void setPptType(QString kind);
    virtual bool load(QString path, bool flag);
    virtual void setDstClipType(int clipType, int width, int height);
    virtual void setMoveDirection(int direction);
    virtual bool startCapture();
    virtual bool stopCapture();
    virtual bool reopen();
    virtual void clearImage();
    virtual bool hideState();
    virtual bool resumeCapture();
    virtual void hideAppWindow();
    virtual void setSceneId(int id);
    virtual void setChannelId(int id);
    virtual void changeOutput(int width, int height, const QRect &visible);

    // A document page fitted to width: scaled to width keeping its proportions
    // (unchanged when already that wide) and, when then lower than height,
    // centred between two light bands. An empty page stays empty.
    static QImage fitPage(const QImage &page, int width, int height);
    // The height of page scaled to width keeping its proportions.
    static int pageHeightAtWidth(const QImage &page, int width);
    // page scaled to width (RGBA8888) and, when then lower than height,
    // centred between two light bands; page must not be empty, width > 0.
    static QImage bandPage(const QImage &page, int width, int height);

signals:
    void cameraStateChanged();

protected:
    // The engine's record of one transition step from this source's partner
    // pictures; a missing picture on either side becomes transparent.
    _merge_img_param transitionStep(uint step, const QRect &rect);

    int m_iSceneId = 0;
    int m_iChannelId = 0;
    QString m_strPptType;
    MergeType m_eMergeType = NO_MERGE;
    QJsonObject m_jsonDataFile;
    CFileBase *m_pToSource = nullptr;
    CFileBase *m_pFromSource = nullptr;
    int m_iClipType = 0;
    int m_iMoveDirection = 0;
    bool m_bChanged = true;
    int m_iDstWidth = 0;
    int m_iDstHeight = 0;
    bool m_bEnableAirSettings = false;
    bool m_bSourceError = false;
    // The picture sendSingleImage handed last; the refresh thread's own.
    qint64 m_sentPictureKey = 0;
};

#pragma once

#include "nativeBridge/VyoWebView.h"

#include <QImage>
#include <QMutex>
#include <QString>
#include <QUrl>

class PPTWebBridge;

// The off-screen view that plays a slide package page and turns it into
// pictures. The page reaches the program through the "myHtmlPpt" bridge; the
// program drives the page with short scripts of the slide player.
//
// Only pages under the content-service address get the channel scripts, and
// only they are heard through the bridge.
class PPTWebview : public VyoWebView
{
    Q_OBJECT

public:
    explicit PPTWebview(bool offscreen, QWidget *parent = nullptr);
    ~PPTWebview() override;

    void initHtml(const QString &address);
    void setPptVersion(int version);
    int pptVersion() const;
    QString basePath() const;
    QString playerScript();

    // Loads the address as it is: no version or base path change.
    virtual void openAddress(const QString &address);
    // The newest off-screen picture (RGB888); safe from any thread.
    QImage capturedImage() const;
    int currentPage() const;
    // The loaded page lies under the content-service address.
    bool isContentPage() const;

signals:
    void ready();
    void animationStateChanged(bool running);
    void pageChanged(int page);
    void statusChanged(const QString &status);
    void previewAndNoteInfoReady(const QString &infoJson);
    void basePathChanged(const QString &path);
    void playVideo(const QString &videoJson);
    void sigSnapShotFinished(const QString &strFileId, const QString &page, const QImage &image);

public slots:
    void turnToPrevious();
    void turnToNext();
    void turnToNextStep();
    void turnToPrevStep();
    void turnToPrevAnimation();
    void turnToNextAnimation();
    void turnToPage(int page);
    void animatePrevSlide();
    void animateSlide();
    void setStatus(const QString &status);
    void setSlidesNotesVisible(bool visible);
    void setSlidesThmbsVisible(bool visible);
    void snapShotFinished(const QString &strPageInfo);
    void loadHtmlFinished();
    void edpSlideFinish();
    void getDisplayPage(int page);
    void getAnimationStates(bool running);
    void getHtmlPptStatus(const QString &statusMsg);
    void imgCapture(const QImage &image);
    void onLoadFinished();

protected:
    // Every script reaches the page through here.
    virtual void runScript(const QString &script);
    virtual QUrl pageUrl() const;

private:
    static QString webChannelScript();
    static QString decipherPlayerScript(const QString &resource);

    mutable QMutex m_imageMutex;
    QImage m_imgCapture;
    PPTWebBridge *m_pBridge = nullptr;
    bool m_bReady = false;
    bool m_bAnimationRunning = false;
    bool m_bHtmlLoaded = false;
    int m_iCurrentPage = -1;
    QString m_strCachedStatus;
    int m_iPptVersion = 0;
    QString m_strPlayerScript;
    QString m_strPlayerScriptV10;
    QString m_strBasePath;
};

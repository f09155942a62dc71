#pragma once

#include "CFileBase.h"
#include "ScreenCaptureRecords.h"

#include <QList>
#include <QRect>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QWidget;
class ScreenShareCapture;
class CSSCaptureType;

// One capture of a scene's monitor or window and the share sources using it.
struct _NodeSSCapture
{
    std::vector<CSSCaptureType *> vecUsers;
    std::shared_ptr<ScreenShareCapture> pCapture;
    std::mutex mtxUsers;
};

// The source of a channel showing a whole monitor or one application window.
// All share sources of a scene showing the same monitor or window use one
// capture, found by "<scene>_<monitor or window>". Each user holds the capture
// through a shared pointer, so a picture fetch on another thread keeps it
// alive while the last user closes; its final delete is always done on the
// capture's own (main) thread. Until started, after clearImage, after close,
// and while the capture has no picture, the source gives its placeholder.
class CSSCaptureType : public CFileBase
{
    Q_OBJECT

public:
    CSSCaptureType(int sceneId, int channelId, int monitorIndex, const _SSCaptureMode &mode, quint64 wid,
                   const QList<QWidget *> &excludedWidgets, bool useWgc);
    ~CSSCaptureType() override;

    // Leaves the shared capture; false when this source's key is not in the
    // table (any more).
    bool close();

    bool getImg(QImage &out) override;
    // The canvas tick's fetch (refresh thread): each picture the capture
    // made once, in order, where getImg gives the newest.
    bool takeImg(QImage &out) override;
    bool startCapture() override;
    bool stopCapture() override;
    void clearImage() override;
    bool hideState() override;
    void hideAppWindow() override;
    bool resumeCapture() override;
    void changeOutput(int width, int height, const QRect &visible) override;

    // An empty list keeps the windows excluded so far.
    void updateExcludedWids(const std::vector<quint64> &windows);
    // How the shared capture takes its frames; None without one.
    ShareTechnique technique() const;

    // The grabbers' cursor switch (CursorDrawSwitch), under the names the
    // studio knows.
    static void setDrawCursorForScreenShare(bool enable);
    static bool getDrawCursorForScreenShare();
    // The placeholder resource for a language: Chinese for exactly "zh".
    static QString placeholderPath(const QString &language);
    // Whether a picture getImg gave is one of the placeholders, not a picture
    // of the shared screen or window. Any thread.
    static bool isPlaceholder(const QImage &picture);

public slots:
    void slot_updateShareFilterSource(std::vector<quint64> &vecFilter);

private:
    QString captureKey() const;
    void joinOrCreateCapture(const QList<QWidget *> &excludedWidgets);
    std::shared_ptr<ScreenShareCapture> capture() const;
    // A placeholder or the capture's picture, the reader's next with a place.
    bool fetch(QImage &out, quint64 *place);
    // The capture delivered its first picture: its output is set again.
    // Runs on this source's thread.
    void onCaptureStarted();

    int m_capMode = SSCapture_Screen;
    int m_monitorIndex = 0;
    quint64 m_capWid = 0;
    std::shared_ptr<ScreenShareCapture> m_pScreenCapture;
    std::atomic<bool> m_bImageCleared{true};
    std::atomic<bool> m_bAppWindowHidden{false};
    bool m_bUseWgc = false;
    int m_iOutWidth = 0;
    int m_iOutHeight = 0;
    QRect m_rcOutput;
    // Guards the capture pointer and the output values against the picture
    // fetch and the started handler on other threads.
    mutable std::mutex m_lock;
    // The tick's place in the capture's pictures; refresh thread only.
    quint64 m_framePlace = 0;

    // The table is used on the main thread only.
    static std::map<QString, _NodeSSCapture *> m_mapListSSCapture;
};

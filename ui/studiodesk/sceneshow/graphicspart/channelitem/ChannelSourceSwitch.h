#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceActivation.h"

#include <QObject>
#include <QRect>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <vector>

class CCameraType;
class CFileBase;
class CPptType;
class CSSCaptureType;
class ChannelAutoRecordState;
class ChannelCameraDevice;
class ChannelInItemControls;
class ChannelMediaFace;
class ChannelMediaPlayback;
class ChannelPictureLook;
class ChannelShareWatch;
class ChannelSourceSlot;
class ChannelThumbnailFeed;
class ChannelViewRects;
struct CurrentSceneAutoRecordToken;
class DocumentPaging;
class QThread;
class manageAnimateThread;
struct ChannelItemState;

// How a channel goes from one source to the next: restoring the source a
// scenario names, switching to another one with or without the channel's
// transition, a slide show, the main camera's device, clearing the channel,
// and the transition's end. An opening answers its steps
// (ChannelSourceActivation) and this object carries them out; during a
// transition only what must run at once runs (a camera's capture, the
// watchers), the rest waits, in order, for the end, when the incoming source
// becomes current, and a request that comes meanwhile waits for the end too,
// the newest only. It owns the transition's clock, the animation thread. It
// keeps the channel's source state and its sources; what the item does
// itself leaves on this object's signals. Main thread.
class ChannelSourceSwitch : public QObject
{
    Q_OBJECT

public:
    using Step = ChannelSourceActivation::Step;
    using Opening = ChannelSourceActivation::Opening;

    struct Helpers
    {
        ChannelItemState &state;
        ChannelSourceSlot &sources;
        DocumentPaging &paging;
        ChannelViewRects &viewRects;
        ChannelThumbnailFeed &thumbnails;
        ChannelInItemControls &controls;
        ChannelMediaPlayback &playback;
        ChannelMediaFace &media;
        ChannelAutoRecordState &autoRecord;
        ChannelPictureLook &look;
        ChannelCameraDevice &camera;
        ChannelShareWatch &share;
    };

    explicit ChannelSourceSwitch(const Helpers &helpers);
    ~ChannelSourceSwitch() override;

    // The current source.
    // Installs an opened source object of the given kind as the current one.
    void setCurrentSource(const QSharedPointer<CFileBase> &source, int sourceKind, const QString &sourceId);
    // Cameras make a camera channel, every other kind a content channel; the
    // background and main camera channels keep their type.
    void setSourceKind(int kind);
    void setChannelType(int channelType);
    // Set by the canvas once the item's source is open.
    void setSourceLoaded(bool loaded);
    // While a transition runs nothing is released: the clear completes once
    // the animation has stopped, since the transition thread still draws the
    // sources.
    void clear();
    // Starts the source's capture (cameras only while the item is visible)
    // and clears the stopped state.
    void startCapture();
    // Stops the source's capture, dropping the source when release is set,
    // and enters the stopped state.
    void stopCapture(bool release);
    // Cameras follow the item's visibility; other sources keep running.
    void followVisibility(bool visible);
    // Pauses and disconnects a media source; a phone mirror leaves its
    // scene's selected count, and the last one of a kind closes that kind's audio.
    void closeMedia();
    // The lost main camera: its source released with releaseSource, the
    // item and its engine channel hidden.
    void releaseMainCamera(bool releaseSource);
    // A page the current or incoming slide show reports; from names its sender.
    void slidePageReported(const QObject *from, int page);

    // Source changes. Each builds the source object of its kind with the
    // engine ids, connects it, makes it current and runs the follow-ups of
    // its kind (natural size, filters, background fill, camera settings).
    // Restores a channel's source; another channel index does nothing.
    void restore(int channelIndex, const QString &source, int sourceType, const QString &sourceId,
                 const QString &previousPage, const QString &nextPage);
    // Shows another source; an item without a source takes it at once.
    void switchTo(const QString &source, int sourceType, const QString &sourceId, int moveDirection,
                  const QString &previousPage, const QString &nextPage);
    // A slide show described by its JSON text, on the given page.
    void switchToSlideShow(const QString &slideShow, int page, const QString &sourceId, int moveDirection);
    // The main camera follows its device: an empty one hides the item and its
    // engine channel, another one (re)opens the camera on it.
    void moveMainCamera(const QString &sourceId, const QString &device);
    // Replaces the current source by a camera on the source text at once.
    void reopenCamera();
    // A camera on the source text, with the channel's transition when it has a source.
    void switchToCamera();
    // Starts the transition towards an incoming source; the switch completes
    // when the animation reports its end.
    void beginAnimation(const QSharedPointer<CFileBase> &incoming);
    // The end of a transition, reported or cut short; the item hands on the
    // clock's reports.
    void animationFinished(bool cutShort);
    // The empty channel state of an automatic recording: every source stops
    // and goes.
    void applyEmptyState(const CurrentSceneAutoRecordToken &token);
    bool completeEmptyState();
    void checkStateReady();

    // The clock. Starts over the duration; the source receives the steps.
    void animate(int duration, const QSharedPointer<CFileBase> &source);
    // Cuts a running transition short; the end follows, queued.
    void stopAnimation();
    // Ends the clock and its thread; nothing is reported afterwards.
    void endAnimation();
    manageAnimateThread *animationThread() const;

signals:
    // Something the canvas's refresh ticks read of this item has changed.
    void tickStateChanged();
    // What the item's bounds show changed.
    void boundsStale();
    // The item announces the transition's start and the request to cut it short.
    void animationWanted(int duration);
    void stopWanted();
    // The background item takes the whole visible canvas, the canvas hearing
    // of it or not.
    void canvasFillWanted(bool announce);
    void desktopShareOpened(CSSCaptureType *share);
    // The item hears the camera's failures and starts.
    void cameraOpened(CCameraType *camera);
    void visibilityWanted(bool visible);
    void slidePageChanged(int channelIndex, QString sourceId, int page);
    void pageTurned(QString channelId, QString sourceId, int page, int direction);

private:
    enum class Route {
        // An empty channel opens its first source at once.
        OpenFirst,
        Transition,
        // A camera replaces a camera at once, the old one let go first.
        ReopenCamera,
        Restore,
    };

    void carryOut(const Opening &opening);
    void runOnSource(Step step, CFileBase *source);
    void installSource(const QSharedPointer<CFileBase> &source, bool stopPrevious);
    // fallback replaces a 0x0 picture; keepOnEmpty keeps the old size when
    // either side is 0.
    void takeSourceSize(const QSize &fallback, bool keepOnEmpty);
    void beginSourceChange(int sourceType);
    // Before another source: the media leaves, the controls hide.
    void leaveSource();
    // A picture on a scrolled document page takes the place at once.
    Route routeOf(int group) const;
    void switchToGroup(int group);
    void beginTransition(int group);
    // The incoming source of a transition to the group, with the steps to
    // carry out now; the opening's other steps wait for the end.
    Opening openIncoming(int group);
    void endTransition();
    void runWaitingRequest();
    void activateSlideShow(const QString &description, int page);
    void setMainCameraShown(bool shown);

    ChannelItemState &m_state;
    ChannelSourceSlot &m_sources;
    Helpers m_helpers;
    manageAnimateThread *m_pAnimateThread = nullptr;
    std::vector<Step> m_laterSteps;
    bool m_bIncomingCameraMissing = false;
    bool m_bIncomingSharedWindowLost = false;
};

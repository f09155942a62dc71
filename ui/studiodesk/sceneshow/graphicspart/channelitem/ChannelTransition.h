#pragma once

#include "ChannelSourceActivation.h"

#include <QSharedPointer>
#include <QString>

#include <functional>
#include <vector>

class CFileBase;

// What a channel's switch with a transition keeps between its start and its
// end. The incoming source opens through an activation that talks to this
// object: it keeps the new source aside, starts what must run during the
// transition (a camera's capture) and lets what the opening would do to the
// current source (its size, filters, fill, media start) wait, in order,
// until the incoming source becomes current; the channel's own host gets it
// then. A switch asked for meanwhile waits for the end of the transition,
// the newest only. Main thread.
class ChannelTransition : public ChannelSourceActivation::Host
{
public:
    enum class Waiting { Nothing, Switch, SlideShow };

    explicit ChannelTransition(ChannelSourceActivation::Host &channel);

    // The source the incoming activation opened, once; null when it opened none.
    QSharedPointer<CFileBase> takeBuilt();
    // The waiting steps, in the order they came; none wait afterwards.
    std::vector<std::function<void()>> takeAdoptionSteps();

    // group: the switch group of the source the channel's members describe now.
    void waitForSwitch(int group);
    void waitForSlideShow(const QString &description, int page);
    Waiting waiting() const { return m_waiting; }
    int waitingGroup() const { return m_iGroup; }
    QString waitingSlideShow() const { return m_strSlideShow; }
    int waitingPage() const { return m_iPage; }
    void clearWaiting();

    ChannelSourceActivation::Channel activationChannel() const override;
    void installSource(const QSharedPointer<CFileBase> &source, bool stopPrevious) override;
    void stopCurrentSource() override {}
    void markSourceLoaded(bool loaded) override;
    void takeSourceSize(const QSize &fallback, bool keepOnEmpty) override;
    void resumeCapture() override;
    void pauseCapture() override;
    void enableThumbnails(bool enabled) override { m_channel.enableThumbnails(enabled); }
    void refreshPicture() override;
    void applyCameraLook() override;
    void clipPicture() override;
    void showDocumentFromTop() override;
    void fillBackground() override;
    void fillWholeCanvas(bool announce) override;
    void watchCamera(CCameraType *camera) override { m_channel.watchCamera(camera); }
    void watchForMissingCamera() override;
    void watchMedia(CMediaType *media) override { m_channel.watchMedia(media); }
    void startMedia(CMediaType *media) override;
    void reportMediaDuration(qint64 milliseconds) override { m_channel.reportMediaDuration(milliseconds); }
    void watchDesktopShare(CSSCaptureType *share) override { m_channel.watchDesktopShare(share); }

private:
    void later(std::function<void()> step) { m_adoptionSteps.push_back(std::move(step)); }

    ChannelSourceActivation::Host &m_channel;
    QSharedPointer<CFileBase> m_built;
    std::vector<std::function<void()>> m_adoptionSteps;
    Waiting m_waiting = Waiting::Nothing;
    int m_iGroup = -1;
    QString m_strSlideShow;
    int m_iPage = 0;
};

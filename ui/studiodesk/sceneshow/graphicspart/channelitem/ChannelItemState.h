#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelFilterGateway.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelIds.h"
#include "studiodesk/shareScreenInfo.h"
#include "studiodesk/SourceKind.h"

#include <QSize>
#include <QString>

#include <atomic>

// The plain state of one channel item: the channel and source it shows, how
// it shows them and where a source switch stands. The item owns it and is
// the only writer; its helpers read it by reference. Members marked so are
// read by the refresh or transition thread too; everything else is main
// thread.
struct ChannelItemState
{
    // A switch asked for while a transition runs waits for its end; only the
    // newest waits.
    struct WaitingSwitch
    {
        enum Kind { Nothing, Switch, SlideShow };
        Kind kind = Nothing;
        // The switch group (ChannelSourceFactory::Group) of a switch.
        int group = -1;
        // The description and page of a slide show.
        QString slideShow;
        int page = 0;
    };

    // The main camera's channel type; with the background's it never changes.
    static constexpr int kMainCameraChannel = 4;

    // Ids, order and engine ids.
    QString sceneId;
    QString channelId;
    QString sourceId;
    int channelIndex = 0;
    ChannelFilterGateway filters;
    // Read by the transition thread.
    std::atomic<int> channelType{1};

    // The current source.
    int sourceKind = 0;
    int fileType = 0;
    // The device, address, file or slide-show description the source opens.
    QString sourceLocation;
    bool slideShowSource = false;
    // Read on the refresh thread.
    std::atomic<bool> sourceLoaded{false};
    bool m_bCaptureStopped = false;
    // Natural size of the current source picture.
    int m_iSourceRealWidth = 400;
    int m_iSourceRealHeight = 486;
    // What the next switch reads: a phone source's mirroring record and the
    // monitor or window of a share.
    SourceKind mirrorState;
    shareScreenInfo m_shareInfo;
    int m_iPptPage = 0;
    int m_iPptPageCount = 0;
    // A slide show was just loaded: its first page report restores m_iPptPage.
    bool m_bPptLoaded = false;

    // Transitions: milliseconds and the merge kind, -1 for none.
    int animationDuration = 500;
    int animationType = -1;
    int moveDirection = 0;
    // Read on the refresh thread.
    std::atomic<bool> switchAnimationRunning{false};
    // A clear waits for the end of the running transition.
    bool clearRequested = false;
    WaitingSwitch waiting;

    // The output picture.
    int frameRate = 15;
    int outputWidth = 1280;
    int outputHeight = 720;
    bool portrait = false;
    bool chineseInterface = false;

    bool m_bVisible = true;
    bool active = false;
    bool hovered = false;

    ChannelIds ids() const { return {sceneId, channelId, sourceId}; }
    bool isBackground() const;
    bool isMainCamera() const { return channelType == kMainCameraChannel; }
    // Only the background is neither moved, resized nor maximised.
    bool isEditable() const { return !isBackground(); }
    bool isMediaKind() const;
    bool isCameraKind() const;
    bool isMirrorSource() const;
    // A phone mirror with its camera look on.
    bool isMirrorCamera() const;
    bool hasTransition() const { return animationDuration != 0 && animationType != -1; }
    // The source id is the current one, and there is one.
    bool ownsSource(const QString &id) const { return !sourceId.isEmpty() && sourceId == id; }
    QSize outputSize() const { return QSize(outputWidth, outputHeight); }
    QSize sourceSize() const { return QSize(m_iSourceRealWidth, m_iSourceRealHeight); }
    void setSourceSize(const QSize &size)
    {
        m_iSourceRealWidth = size.width();
        m_iSourceRealHeight = size.height();
    }
    // Seconds, stored as whole milliseconds; a negative or non-finite span is ignored.
    void setAnimationSpan(double seconds);
    // A rate or size of 0 or less keeps the old one.
    void setOutputFormat(int fps, int width, int height);
    // The output size as the view is turned: portrait swaps the sides.
    QSize orientedOutputSize() const;
};

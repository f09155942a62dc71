/*
 * Answers what kind of channel and source the item shows, and takes in transition and output
 * values so that unusable ones leave the earlier ones standing.
 */
#include "ChannelItemState.h"

#include "studiodesk/ChannelType.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"

#include <QDebug>

#include <cmath>

bool ChannelItemState::isBackground() const
{
    return channelType == ChannelType::Background;
}

bool ChannelItemState::isMediaKind() const
{
    return sourceKind == SourceType::Video || sourceKind == SourceType::Audio;
}

bool ChannelItemState::isCameraKind() const
{
    return sourceKind == SourceType::LocalCamera || sourceKind == SourceType::NetworkCamera;
}

bool ChannelItemState::isMirrorSource() const
{
    return sourceKind == SourceType::AirPlayMirror || sourceKind == SourceType::AndroidMirror;
}

bool ChannelItemState::isMirrorCamera() const
{
    // The setting is read at each call, so the answer can change while the state does not.
    return isMirrorSource() && SettingsDataManager::Instance()->isEnableAirSettings();
}

QSize ChannelItemState::orientedOutputSize() const
{
    return portrait ? QSize(outputHeight, outputWidth) : outputSize();
}

void ChannelItemState::setAnimationSpan(double seconds)
{
    // NaN passes a plain "< 0" test, hence the finite check before the conversion to int.
    if (!std::isfinite(seconds) || seconds < 0) {
        qInfo() << "channel item: transition span ignored:" << seconds;
        return;
    }
    // 0.5 becomes 500; 0.0009 becomes 0, which hasTransition() reads as none.
    animationDuration = int(std::trunc(seconds * 1000));
}

void ChannelItemState::setOutputFormat(int fps, int width, int height)
{
    if (fps > 0)
        frameRate = fps;
    // Width and height are taken together or not at all, independently of the rate.
    if (width > 0 && height > 0) {
        outputWidth = width;
        outputHeight = height;
    } else {
        qWarning() << "channel item: output size ignored:" << width << "x" << height;
    }
}

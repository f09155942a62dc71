#include "ChannelItemState.h"

#include "studiodesk/ChannelType.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"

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
    return isMirrorSource() && SettingsDataManager::Instance()->isEnableAirSettings();
}

QSize ChannelItemState::orientedOutputSize() const
{
    return portrait ? QSize(outputHeight, outputWidth) : outputSize();
}

#include "ChannelImageParams.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelFilterGateway.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"

ChannelImageParams::Write ChannelImageParams::setProperty(int code, int value, bool transitionRunning)
{
    _filter6_param &p = m_params;
    switch (code) {
    case Zoom:
        p.scale = value;
        break;
    case Brightness:
        p.brightness = value;
        break;
    case Contrast:
        p.contrast = value;
        break;
    case Saturation:
        p.saturation = value;
        break;
    case Alpha:
        p.alpha = (100 - value) / 100.0;
        break;
    case LateralPerspective:
        p.rotationY = value;
        break;
    case VerticalPerspective:
        p.rotationX = value;
        break;
    case Rotate:
        // The earlier interface turns by steps; the current one sets the angle.
        p.rotationZ = SettingsDataManager::Instance()->isNewSurface() ? value % 360 : (int(p.rotationZ) + value) % 360;
        break;
    case Mirror:
        p.isMirrored = value;
        break;
    case CornerRadius:
        p.cornerRadius = value;
        p.isRoundCamera = 0;
        break;
    case Circle:
        if (value != 1) {
            p.isClip = 1;
            p.isRoundCamera = 0;
            return Write::ResizeAndSend;
        }
        p.cornerRadius = 0;
        p.isClip = 0;
        if (p.isRoundCamera == 1)
            return Write::Nothing;
        p.isRoundCamera = 1;
        break;
    case Clip:
        if (transitionRunning) {
            p.isClip = 0;
        } else if (p.isRoundCamera != 1) {
            p.isClip = value;
            return Write::ResizeAndSend;
        }
        break;
    default:
        break;
    }
    return Write::Send;
}

bool ChannelImageParams::movesDocument(int code)
{
    return code == LateralPerspective || code == VerticalPerspective || code == Rotate;
}

bool ChannelImageParams::isNeutral(const _filter6_param &p, bool mirrorCamera)
{
    if (mirrorCamera)
        return false;
    return int(p.scale) == 0 && int(p.brightness) == 0 && int(p.contrast) == 0
        && int(p.saturation) == 0 && int(p.rotationX) == 0 && int(p.rotationY) == 0
        && int(p.rotationZ) == 0 && int(p.alpha * 100) == 100 && p.isMirrored == 0
        && p.cornerRadius == 0 && p.isRoundCamera == 0 && p.isClip == 0;
}

void ChannelImageParams::sendByRule(_filter6_param record, bool mirrorCamera, const ChannelFilterGateway &filters)
{
    if (m_bInstalled || !isNeutral(record, mirrorCamera)) {
        m_bInstalled = true;
        filters.set(BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &record);
        return;
    }
    filters.remove(BASIC_IMAGE_FILTER);
}

void ChannelImageParams::send(const ChannelFilterGateway &filters)
{
    filters.set(BASIC_IMAGE_FILTER, BASIC_IMAGE_PARAS, &m_params);
}

void ChannelImageParams::refresh(const ChannelFilterGateway &filters)
{
    send(filters);
    if (!hasPerspectiveOrRotation())
        filters.remove(BASIC_IMAGE_FILTER);
}

bool ChannelImageParams::hasPerspectiveOrRotation() const
{
    return int(m_params.rotationX) != 0 || int(m_params.rotationY) != 0 || int(m_params.rotationZ) != 0;
}

void ChannelImageParams::setChannelSize(const QSize &channel, const QSize &output)
{
    m_params.channelWidth = channel.width();
    m_params.channelHeight = channel.height();
    m_params.resWidth = output.width();
    m_params.resHeight = output.height();
}

void ChannelImageParams::takeCameraLook(const CameraSettings &look, bool apply, bool mirrorCamera, bool networkCamera)
{
    _filter6_param &p = m_params;
    p.scale = look.zoom.toInt();
    p.brightness = look.brightness.toInt();
    p.saturation = look.saturation.toInt();
    p.contrast = look.contrast.toInt();
    p.alpha = (100 - look.alpha.toInt()) / 100.0;
    p.isMirrored = look.isMirror ? 1 : 0;
    p.isRoundCamera = look.isCircle ? 1 : 0;
    p.isClip = apply ? 1 : 0;
    if (apply && mirrorCamera) {
        p.isClip = m_bAirplayClipOn ? 1 : 0;
        if (p.isRoundCamera == 1) {
            p.isClip = 1;
            m_bAirplayClipOn = true;
            SettingsDataManager::Instance()->setIsCurAirplayClip(true);
        }
    }
    if (networkCamera)
        p.isClip = 0;
}

void ChannelImageParams::setClipForChannel(bool cameraChannel, int sourceKind)
{
    m_params.isClip = cameraChannel && sourceKind != SourceType::NetworkCamera ? 1 : 0;
}

int ChannelImageParams::fileTypeOfKind(int sourceKind)
{
    switch (sourceKind) {
    case SourceType::LocalCamera:
    case SourceType::NetworkCamera:
        return 1;
    case SourceType::Video:
        return 3;
    case SourceType::Picture:
    case SourceType::SinglePageDocument:
    case SourceType::MultiPageDocument:
    case SourceType::AnimatedPicture:
        return 2;
    case SourceType::SharedScreen:
    case SourceType::SharedWindow:
    case SourceType::AirPlayMirror:
    case SourceType::AndroidMirror:
        return 4;
    default:
        return 0;
    }
}

void ChannelImageParams::fillBackground(const QSize &channel, const QSize &output, const ChannelFilterGateway &filters)
{
    setChannelSize(channel, output);
    m_params.centerXOffset = 0;
    m_params.centerYOffset = 0;
    m_params.isClip = 1;
    m_params.isRoundCamera = 0;
    send(filters);
}

_filter6_param ChannelImageParams::documentRecord(const QSize &firstPage, bool picture, int clipMode,
                                                  const QSize &channel, const QSize &output)
{
    m_params.fileType = 2;
    m_params.firstPageWidth = picture ? 0 : firstPage.width();
    m_params.firstPageHeight = picture ? 0 : firstPage.height();
    _filter6_param copy = m_params;
    copy.isClip = clipMode;
    copy.channelWidth = channel.width();
    copy.channelHeight = channel.height();
    copy.resWidth = output.width();
    copy.resHeight = output.height();
    return copy;
}

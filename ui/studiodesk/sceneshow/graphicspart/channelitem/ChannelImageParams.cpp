#include "ChannelImageParams.h"

#include "ChannelFilterGateway.h"
#include "SettingsDataManager.h"
#include "SourceType.h"

ChannelImageParams::Write ChannelImageParams::setProperty(int code, int value, bool transitionRunning)
{
    _filter6_param &p = m_params;
    switch (code) {
    case Zoom:
        p.scale_strength = value;
        break;
    case Brightness:
        p.brightness_strength = value;
        break;
    case Contrast:
        p.contrast_strength = value;
        break;
    case Saturation:
        p.saturation_strength = value;
        break;
    case Alpha:
        p.alpha_strength = (100 - value) / 100.0;
        break;
    case LateralPerspective:
        p.rotation_y = value;
        break;
    case VerticalPerspective:
        p.rotation_x = value;
        break;
    case Rotate:
        // The earlier interface turns by steps; the current one sets the angle.
        p.rotation_z = SettingsDataManager::Instance()->isNewSurface() ? value % 360 : (int(p.rotation_z) + value) % 360;
        break;
    case Mirror:
        p.is_mirrored = value;
        break;
    case CornerRadius:
        p.corner_radius = value;
        p.is_round_camera = 0;
        break;
    case Circle:
        if (value != 1) {
            p.is_clip = 1;
            p.is_round_camera = 0;
            return Write::ResizeAndSend;
        }
        p.corner_radius = 0;
        p.is_clip = 0;
        if (p.is_round_camera == 1)
            return Write::Nothing;
        p.is_round_camera = 1;
        break;
    case Clip:
        if (transitionRunning) {
            p.is_clip = 0;
        } else if (p.is_round_camera != 1) {
            p.is_clip = value;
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
    return int(p.scale_strength) == 0 && int(p.brightness_strength) == 0 && int(p.contrast_strength) == 0
        && int(p.saturation_strength) == 0 && int(p.rotation_x) == 0 && int(p.rotation_y) == 0
        && int(p.rotation_z) == 0 && int(p.alpha_strength * 100) == 100 && p.is_mirrored == 0
        && p.corner_radius == 0 && p.is_round_camera == 0 && p.is_clip == 0;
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
    return int(m_params.rotation_x) != 0 || int(m_params.rotation_y) != 0 || int(m_params.rotation_z) != 0;
}

void ChannelImageParams::setChannelSize(const QSize &channel, const QSize &output)
{
    m_params.channel_width = channel.width();
    m_params.channel_height = channel.height();
    m_params.res_width = output.width();
    m_params.res_height = output.height();
}

void ChannelImageParams::takeCameraLook(const CameraSettings &look, bool apply, bool mirrorCamera, bool networkCamera)
{
    _filter6_param &p = m_params;
    p.scale_strength = look.zoom.toInt();
    p.brightness_strength = look.brightness.toInt();
    p.saturation_strength = look.saturation.toInt();
    p.contrast_strength = look.contrast.toInt();
    p.alpha_strength = (100 - look.alpha.toInt()) / 100.0;
    p.is_mirrored = look.isMirror ? 1 : 0;
    p.is_round_camera = look.isCircle ? 1 : 0;
    p.is_clip = apply ? 1 : 0;
    if (apply && mirrorCamera) {
        p.is_clip = m_bAirplayClipOn ? 1 : 0;
        if (p.is_round_camera == 1) {
            p.is_clip = 1;
            m_bAirplayClipOn = true;
            SettingsDataManager::Instance()->setIsCurAirplayClip(true);
        }
    }
    if (networkCamera)
        p.is_clip = 0;
}

void ChannelImageParams::setClipForChannel(bool cameraChannel, int sourceKind)
{
    m_params.is_clip = cameraChannel && sourceKind != SourceType::NetworkCamera ? 1 : 0;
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
    m_params.center_x_offset = 0;
    m_params.center_y_offset = 0;
    m_params.is_clip = 1;
    m_params.is_round_camera = 0;
    send(filters);
}

_filter6_param ChannelImageParams::documentRecord(const QSize &firstPage, bool picture, int clipMode,
                                                  const QSize &channel, const QSize &output)
{
    m_params.file_type = 2;
    m_params.first_page_width = picture ? 0 : firstPage.width();
    m_params.first_page_height = picture ? 0 : firstPage.height();
    _filter6_param copy = m_params;
    copy.is_clip = clipMode;
    copy.channel_width = channel.width();
    copy.channel_height = channel.height();
    copy.res_width = output.width();
    copy.res_height = output.height();
    return copy;
}

/*
 * Holds the picture values while the camera settings are edited and converts between slider units
 * and the image parameters. load fills them from a look, the setters change single values, and
 * held reads a slider's value back. The output size from setOutputFormat is kept because setShape
 * needs it to restore the rectangle, so it has to be set first.
 */
#include "CameraSetPictureValues.h"

#include "studiodesk/RecordingFormat.h"

#include <QtGlobal>

// Copies the format's size to both the channel and the resolution fields. The frame rate is
// returned, not stored.
int CameraSetPictureValues::setOutputFormat(const RecordingFormat &format)
{
    m_outputWidth = format.size().width();
    m_outputHeight = format.size().height();
    m_imageParam.channelWidth = m_outputWidth;
    m_imageParam.channelHeight = m_outputHeight;
    m_imageParam.resWidth = m_outputWidth;
    m_imageParam.resHeight = m_outputHeight;
    return format.fps();
}

void CameraSetPictureValues::load(const CameraSettings &look, const CameraSetShownLook &shown, bool mirroringSource,
                                  bool mirrorClip)
{
    m_imageParam.scale = shown.zoom;
    m_imageParam.brightness = shown.brightness;
    m_imageParam.saturation = shown.saturation;
    m_imageParam.contrast = shown.contrast;
    // Transparency runs opposite to alpha: 30 percent transparent gives (100 - 30) / 100.0 = 0.7.
    m_imageParam.alpha = (100 - shown.transparency) / 100.0;
    m_imageParam.isMirrored = look.isMirror ? 1 : 0;
    m_imageParam.isRoundCamera = look.isCircle ? 1 : 0;
    m_imageParam.isClip = look.isCircle ? 0 : 1;
    // For a mirroring source this replaces the clip value above: it is 1 when mirrorClip is set or
    // the picture is round.
    if (mirroringSource)
        m_imageParam.isClip = mirrorClip || look.isCircle ? 1 : 0;
    m_iGrinding = shown.grinding;
    m_iWhiten = shown.whiten;
    m_iThinFace = shown.thinFace;
    m_iLipstick = shown.lipstick;
}

// Switches between round and rectangular. It returns false when round is asked for and the picture
// is round already; a rectangle returns true even if nothing changed.
bool CameraSetPictureValues::setShape(bool round, bool mirroringSource, bool mirrorClip)
{
    if (round) {
        m_imageParam.cornerRadius = 0;
        m_imageParam.isClip = 0;
        if (m_imageParam.isRoundCamera == 1)
            return false;
        m_imageParam.isRoundCamera = 1;
    } else {
        m_imageParam.isClip = 1;
        m_imageParam.isRoundCamera = 0;
        // Going back to a rectangle restores the full output size in both pairs of fields.
        m_imageParam.channelWidth = m_imageParam.resWidth = m_outputWidth;
        m_imageParam.channelHeight = m_imageParam.resHeight = m_outputHeight;
    }
    if (mirroringSource)
        m_imageParam.isClip = mirrorClip || m_imageParam.isRoundCamera == 1;
    return true;
}

void CameraSetPictureValues::turn()
{
    // The remainder keeps the angle below 360, so 270 + 90 becomes 0. The cast is there because %
    // needs whole numbers, and it drops any fraction of a degree.
    m_imageParam.rotationZ = (int(m_imageParam.rotationZ) + 90) % 360;
}

// Handles the sliders that live in the image parameters. False means the type is not one of them
// and nothing was changed.
bool CameraSetPictureValues::setBasicValue(CameraSetSliderType type, int value)
{
    switch (type) {
    case CameraSetSliderTransparency:
        m_imageParam.alpha = (100 - value) / 100.0;
        return true;
    case CameraSetSliderZoom:
        m_imageParam.scale = value;
        return true;
    case CameraSetSliderSaturation:
        m_imageParam.saturation = value;
        return true;
    case CameraSetSliderContrast:
        m_imageParam.contrast = value;
        return true;
    case CameraSetSliderBrightness:
        m_imageParam.brightness = value;
        return true;
    default:
        return false;
    }
}

// The counterpart for the four beauty levels, which are kept outside the image parameters; other
// types are ignored.
void CameraSetPictureValues::setLevel(CameraSetSliderType type, int value)
{
    switch (type) {
    case CameraSetSliderGrinding:
        m_iGrinding = value;
        return;
    case CameraSetSliderWhiten:
        m_iWhiten = value;
        return;
    case CameraSetSliderThinFace:
        m_iThinFace = value;
        return;
    case CameraSetSliderLipstick:
        m_iLipstick = value;
        return;
    default:
        return;
    }
}

// Reads back what setBasicValue, setLevel or load stored, in slider units; an unknown type gives
// 0.
int CameraSetPictureValues::held(CameraSetSliderType type) const
{
    switch (type) {
    case CameraSetSliderGrinding:
        return m_iGrinding;
    case CameraSetSliderWhiten:
        return m_iWhiten;
    case CameraSetSliderThinFace:
        return m_iThinFace;
    case CameraSetSliderLipstick:
        return m_iLipstick;
    case CameraSetSliderTransparency:
        // Rounded because the division in setBasicValue is inexact: for 10 the alpha is 0.9, and
        // in double arithmetic 1.0 - 0.9 falls just below 0.1, which a plain cast would turn into
        // 9.
        return qRound((1.0 - m_imageParam.alpha) * 100);
    case CameraSetSliderZoom:
        return int(m_imageParam.scale);
    case CameraSetSliderSaturation:
        return int(m_imageParam.saturation);
    case CameraSetSliderContrast:
        return int(m_imageParam.contrast);
    case CameraSetSliderBrightness:
        return int(m_imageParam.brightness);
    default:
        return 0;
    }
}

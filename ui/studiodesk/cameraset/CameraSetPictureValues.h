#pragma once

#include "studiodesk/cameraset/CameraSetShownLook.h"
#include "studiodesk/cameraset/CameraSetSliderType.h"
#include "studiodesk/CameraSettings.h"
#include "vyoimage/VyoFilterTypes.h"

class RecordingFormat;

// The picture values the camera settings window edits and hands to its
// preview: the basic image parameters (colour, opacity, zoom, shape,
// mirroring, turn) at the studio's output size, and the four beauty levels.
class CameraSetPictureValues
{
public:
    const _filter6_param &imageParam() const { return m_imageParam; }
    int outputWidth() const { return m_outputWidth; }
    int outputHeight() const { return m_outputHeight; }

    // The studio's output format; answers the frame rate.
    int setOutputFormat(const RecordingFormat &format);
    // A stored look as the window shows it. A mirrored phone is clipped
    // where the studio clips mirrors, and when round.
    void load(const CameraSettings &look, const CameraSetShownLook &shown, bool mirroringSource, bool mirrorClip);

    // Round or rectangle; false when the picture is round already and
    // nothing changed for the preview.
    bool setShape(bool round, bool mirroringSource, bool mirrorClip);
    void setMirrored(bool mirrored) { m_imageParam.isMirrored = mirrored ? 1 : 0; }
    void setRotation(double degrees) { m_imageParam.rotationZ = degrees; }
    // A quarter turn on.
    void turn();
    // Opacity, zoom and the three colour rows; false for any other row.
    bool setBasicValue(CameraSetSliderType type, int value);

    int grinding() const { return m_iGrinding; }
    int whiten() const { return m_iWhiten; }
    int thinFace() const { return m_iThinFace; }
    int lipstick() const { return m_iLipstick; }
    // One of the four level rows (grinding, whiten, thin face, lipstick).
    void setLevel(CameraSetSliderType type, int value);
    // What the row of that type shows while it is not built: the opacity as
    // a transparency percent, the other basic values and the levels as held.
    int held(CameraSetSliderType type) const;

private:
    _filter6_param m_imageParam;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    int m_iGrinding = 0;
    int m_iWhiten = 0;
    int m_iThinFace = 0;
    int m_iLipstick = 0;
};

#pragma once

#include "studiodesk/CameraSettings.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QSize>

#include <utility>

class ChannelFilterGateway;
class ChannelImageParamsTestAccess;

// A channel's basic image parameters, the record the engine's basic image
// filter (kind 6, set 0) takes: the display properties the canvas sets, the
// camera look's share of them, the channel and output sizes of a clip or
// round shape, and the page fields of a document. Once sent, the record is
// never taken away by a display change again.
class ChannelImageParams
{
public:
    // The display property codes the canvas hands over with an int value.
    enum ChannelPropertyCode
    {
        Zoom = 0,
        Brightness = 1,
        Contrast = 2,
        Saturation = 3,
        Alpha = 4,   // percent of transparency
        LateralPerspective = 5,
        VerticalPerspective = 6,
        Rotate = 7,   // degrees
        Mirror = 8,
        CornerRadius = 9,
        Circle = 10,   // 1 round, else rectangular
        Clip = 11,
    };

    // What a property write leaves for the caller to do.
    enum class Write
    {
        Send,   // send by the rule
        ResizeAndSend,   // refresh the channel size, then send by the rule
        Nothing,   // a second circle: nothing changes
    };

    // Writes the field of the code; unknown codes write nothing but still
    // send. A clip is forced off while a transition runs.
    Write setProperty(int code, int value, bool transitionRunning);
    // Perspective and rotation change what a document page shows.
    static bool movesDocument(int code);

    // Neutral records are not sent until one that is not has been; a phone
    // mirror with its camera look on is never neutral.
    static bool isNeutral(const _filter6_param &record, bool mirrorCamera);
    // Sends the record, or removes the filter while it is neutral and none was sent.
    void sendByRule(_filter6_param record, bool mirrorCamera, const ChannelFilterGateway &filters);
    // Sends the stored record whatever it holds.
    void send(const ChannelFilterGateway &filters);
    // Sends the stored record; without perspective or rotation the filter is
    // taken away right after.
    void refresh(const ChannelFilterGateway &filters);

    // The channel's area and the output picture in pixels, for clip and round shapes.
    void setChannelSize(const QSize &channel, const QSize &output);
    // The camera look's zoom, colour, opacity, mirror and shape; apply false
    // leaves the clip off. A mirror camera clips with the AirPlay clip, and
    // always when round; a network camera never clips.
    void takeCameraLook(const CameraSettings &look, bool apply, bool mirrorCamera, bool networkCamera);
    // Camera channels clip, except a network camera's.
    void setClipForChannel(bool cameraChannel, int sourceKind);
    void setFileType(int fileType) { m_params.fileType = fileType; }
    static int fileTypeOfKind(int sourceKind);
    // No document page: the page fields go back to none.
    void clearPage() { m_params.firstPageWidth = m_params.firstPageHeight = 0; }
    // The background picture fills the whole channel; sent at once.
    void fillBackground(const QSize &channel, const QSize &output, const ChannelFilterGateway &filters);
    // A document page: the stored record takes the page fields (none for a
    // picture), the copy returned also the clip mode and the sizes.
    _filter6_param documentRecord(const QSize &firstPage, bool picture, int clipMode, const QSize &channel,
                                  const QSize &output);

    const _filter6_param &record() const { return m_params; }
    int rotation() const { return int(m_params.rotationZ); }
    bool hasPerspectiveOrRotation() const;
    bool isInstalled() const { return m_bInstalled; }
    void setRefreshPending() { m_bRefreshPending = true; }
    // Answers the mark and clears it.
    bool takeRefreshPending() { return std::exchange(m_bRefreshPending, false); }
    bool isAirplayClipOn() const { return m_bAirplayClipOn; }
    void setAirplayClipOn(bool on) { m_bAirplayClipOn = on; }

private:
    friend class ::ChannelImageParamsTestAccess;

    _filter6_param m_params;
    bool m_bInstalled = false;
    bool m_bRefreshPending = false;
    bool m_bAirplayClipOn = false;
};

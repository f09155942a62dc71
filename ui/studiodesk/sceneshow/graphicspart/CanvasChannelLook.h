#pragma once

#include "studiodesk/AvatarBindInfo.h"
#include "studiodesk/CameraSettings.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QString>

class vyoGraphicsRectItem;

// The looks a scene canvas gives its channels: transitions, display
// properties, beauty levels, the dynamic sticker and the virtual background
// with its green-screen key, each set alone or put back whole from a stored
// camera look, and the scene's 3D avatar paused, restored or removed. It acts
// on the channel items the canvas hands it and never calls back into the
// canvas. Every engine call goes through the two gateways, which log it.
// GUI thread only.
class CanvasChannelLook
{
public:
    // A channel item and the engine channel its effects go to.
    struct Channel
    {
        vyoGraphicsRectItem *item = nullptr;
        int filterId = -1;
    };

    void setScene(const QString &sceneId, int sceneFilterId);

    static void removeFilter(int sceneId, int channelId, ImageFilterType kind);
    static void setFilter(int sceneId, int channelId, ImageFilterType kind, FilterParaType code, void *value);

    // Seconds as text; text that is no number gives 0 (no transition).
    static void setAnimationSpan(vyoGraphicsRectItem *item, const QString &seconds);
    // The type kept by the item: type - 1.
    static int setAnimationType(vyoGraphicsRectItem *item, int type);
    // Level 0 removes the filter; any other level, negative ones too, sets it.
    void setBeautyLevel(const Channel &channel, ImageFilterType kind, int level) const;
    // A path naming no file removes the sticker and clears the source's
    // stored sticker, so the scenario does not keep pointing at it.
    void setDynamicSticker(const Channel &channel, const QString &channelId, const QString &sourceId,
                           const QString &path) const;
    // The picture record of a background: "blur" and "transparent" set their
    // flags, a picture path neither; the key values keep their defaults.
    static _virtual_background_param backgroundRecord(const QString &background, bool greenScreen);
    // "blur", "transparent" or a picture; empty removes the background.
    void setVirtualBackground(const Channel &channel, const QString &background, bool greenScreen) const;
    // The same with the key values, which go whether or not the green screen
    // is on.
    void adjustVirtualBackground(const Channel &channel, const QString &background, bool greenScreen, int similarity,
                                 int smoothness, int colorReduce) const;

    // Puts a stored camera look back on a channel: display properties,
    // sticker, beauty, background and avatar.
    void restoreCameraSettings(const Channel &channel, const CameraSettings &settings, bool mainCamera) const;
    // Rotation and perspectives of the scenario's channel; empty texts are left.
    static void restoreRotation(vyoGraphicsRectItem *item, const QString &rotate, const QString &lateral,
                                const QString &vertical);

    // A background stored by another installation is looked up below this
    // one's application folder. With mustExist a missing file gives missing.
    static QString resolveBackground(const QString &stored, bool mustExist, const QString &missing);

    // The scene's 3D avatar while the camera settings window previews one,
    // on the channel of the scene's binding (sceneAvatarBinding): paused,
    // given back to its channel item (the main camera's for a main-camera
    // binding), or removed.
    bool sceneAvatarBinding(AvatarBindInfo &binding) const;
    void pauseAvatar(const AvatarBindInfo &binding) const;
    void restoreAvatar(const AvatarBindInfo &binding, const QString &sourceId, vyoGraphicsRectItem *item) const;
    void removeAvatar(const AvatarBindInfo &binding, const QString &sourceId, vyoGraphicsRectItem *bound) const;

private:
    void sendAvatar(const QString &model, const QString &background, const QString &loadingPicture, int channelFilterId,
                    bool paused) const;
    // The bound source's look, when it is a camera (or a phone mirror with
    // the mirror settings on).
    static bool boundCameraLook(const AvatarBindInfo &binding, CameraSettings &look);

    QString m_strSceneId;
    int m_iSceneFilterId = -1;
};

#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelCameraLook.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelDocumentView.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelImageParams.h"

#include <QObject>
#include <QString>

class ChannelItemTestAccess;
class ChannelSourceSlot;
class ChannelViewRects;
class DocumentPaging;
struct ChannelItemState;

// How a channel's picture looks in the engine: the basic image parameters
// the canvas sets, the stored camera look with its effects and avatar, a
// document page scrolled or whole, the background picture's fill, a phone
// mirror's clip and the output size the source renders at. It reads the
// channel's state, sources, paging and view rectangles and speaks to the
// engine through the state's filters. Main thread.
class ChannelPictureLook : public QObject
{
    Q_OBJECT

public:
    ChannelPictureLook(const ChannelItemState &state, const ChannelSourceSlot &sources, ChannelViewRects &viewRects,
                       DocumentPaging &paging);

    const ChannelImageParams &params() const { return m_params; }
    // Word, Epub and PDF pages, and pictures everywhere but on the background.
    bool isDocument() const;

    // Writes the field of the property code, then sends or removes the
    // basic image filter by the neutral-record rule.
    void setProperty(int code, int value);
    // Hands the engine the current sizes and offsets; without perspective or
    // rotation the basic filter is taken away right after.
    void refresh() { m_params.refresh(stateFilters()); }
    // A camera look taken away from a content source, or changed on a
    // scrolling page, leaves the parameters to the next source switch, which
    // sends them again at its end; always sends them in any case.
    void refreshAfterSwitch(bool always = false)
    {
        if (m_params.takeRefreshPending() || always)
            refresh();
    }
    // With a rectangle or output size of its own: a document page shows
    // again, any other source's clip is set to the value.
    void redisplay(int clip);
    // The scroll offset is in percent of the scrollable height: past either
    // end the neighbouring page shows, and scrolling on turns the page.
    void showDocument(int clipMode, int centerYOffset, bool force);
    void resetDocumentPage(const QString &sourceId);
    // The neighbouring page's picture, loaded ahead into a document source.
    void loadAdjacentPage(const QString &picture);
    // Measures the first page: true when it is a long one that scrolls.
    bool measureLongPage();
    // Before a transition: the clip shape and size of its frames.
    void prepareTransitionClip();
    // The source renders the item's area, grown by the camera look's zoom.
    void updateSourceOutputSize();
    // The background picture fills the whole channel.
    void fillBackground(int fileType);
    void setClipForChannel(int channelType);
    void setFileType(int fileType) { m_params.setFileType(fileType); }
    // A new current source: the record takes its kind's file type, and a
    // document page shown before leaves the engine (its page, clip and
    // scroll would fit the new picture into the page) unless the new one is
    // a document too.
    void sourceInstalled(int sourceKind);

    // apply puts the look into effect; false, with a default look, takes the
    // camera effects away.
    void applyCameraSettings(const CameraSettings &settings, bool apply);
    void applyStoredCameraSettings() { applyCameraSettings(m_cameraLook.settings(), true); }
    // The stored look stays; the channel loses every camera effect.
    void updateCameraSettings(const CameraSettings &settings, int fileType);
    void setCameraSettings(const QString &sourceId, const CameraSettings &settings);
    void replaceCameraSettings(const CameraSettings &settings);
    void reapplyCameraSettings();
    // The round or rectangular shape, stored with the source in the scenario.
    void setCameraShape(bool circle);
    void restoreAvatar(const QString &sourceId, const CameraSettings &settings) const;
    // Puts the avatar of the stored camera look back (cameras and phone mirrors).
    void reapplyAvatar() const;
    // Empties the scene's avatar binding when it names this channel.
    void clearAvatarBinding() const { ChannelCameraLook::clearAvatarBinding(avatar()); }
    void clearAvatarId() { m_cameraLook.clearAvatarId(); }
    void removeAllCameraFilters() const { ChannelCameraLook::removeAll(avatar(), stateFilters()); }

    // A phone mirror's clip button: answers the new clip; finishMirrorClip
    // follows once the item has its new rectangle.
    bool toggleMirrorClip();
    void finishMirrorClip(bool clip);
    // A clear drops a mirror camera's clip.
    void dropMirrorClip();

signals:
    // A scroll turned the document's page; direction 1 back, 0 forward.
    void pageTurned(QString channelId, QString sourceId, int page, int direction);

private:
    friend class ::ChannelItemTestAccess;

    const ChannelFilterGateway &stateFilters() const;
    // The item's area in output pixels, the oriented output size.
    QRect channelView() const;
    QSize outputSize() const;
    AvatarBindInfo avatar() const;
    ChannelDocumentView::Channel documentChannel() const;
    // The clip and round shapes are cut from the item's area in output pixels.
    void refreshChannelSize();
    void storeCameraShape(bool circle);

    const ChannelItemState &m_state;
    const ChannelSourceSlot &m_sources;
    ChannelViewRects &m_viewRects;
    DocumentPaging &m_paging;
    ChannelImageParams m_params;
    ChannelCameraLook m_cameraLook;
    ChannelDocumentView m_document;
    bool m_bDocumentShown = false;   // the engine holds a document's record
};

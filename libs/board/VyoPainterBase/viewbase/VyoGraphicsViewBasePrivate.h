#pragma once

#include "VyoPainterBase/viewbase/BoardContentCommands.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/interface/MoleFileInfo.h"
#include "VyoPainterBase/interface/TextParam.h"
#include "VyoPainterBase/viewbase/BoardDocument.h"
#include "VyoPainterBase/view/BoardCursors.h"
#include "VyoPainterBase/view/BoardExport.h"
#include "VyoPainterBase/view/BoardHostLine.h"
#include "VyoPainterBase/view/BoardHostMedia.h"
#include "VyoPainterBase/view/BoardLiveLayer.h"
#include "VyoPainterBase/view/BoardProgressBar.h"
#include "VyoPainterBase/view/BoardRealTimePicture.h"
#include "VyoPainterBase/view/BoardRemoteData.h"
#include "VyoPainterBase/view/BoardSkin.h"
#include "VyoPainterBase/view/BoardZoom.h"
#include "VyoPainterBase/view/EraserGestureProxy.h"
#include "VyoPainterBase/view/TurnPageHandler.h"
#include "VyoPainterBase/viewbase/BoardEraserSettings.h"
#include "VyoPainterBase/viewbase/BoardPageLayout.h"
#include "VyoPainterBase/viewbase/BoardViewPages.h"
#include "VyoPainterBase/viewbase/BoardViewSelection.h"

#include <QPointer>

#include <functional>
#include <memory>

class QEvent;
class QGestureEvent;
class QMouseEvent;
class QPaintEvent;
class QScrollEvent;
class QScrollPrepareEvent;
class VyoGesturePrepareEvent;
class VyoMultiWrittingGesture;
class VyoPainterEraserGesture;
class VyoPainterMouseGesture;
class VyoTwoFingerBoxSelectGesture;
class VyoXGesturePoint;

namespace VyoPainterBase {

class VyoGraphicsScene;
class VyoGraphicsViewBase;
class VyoInterfaceMngr;
class InputMngr;
class BoardPointerRoute;
class TwoFingerBoxSelect;
class VyoViewControl;

// The board view's state and the input, gesture, page-turn and live-layer
// roads that work on it; the view owns it and answers its public calls from
// it. Interface thread only.
class VyoGraphicsViewBasePrivate
{
public:
    VyoGraphicsViewBasePrivate(VyoGraphicsViewBase *view, double width, double height, int pageCount, int resizeMode,
                               unsigned char deviceCode);
    ~VyoGraphicsViewBasePrivate();

    // The scene, the page handler, the selection control, the input manager
    // and the helpers built on them.
    void makeParts();
    void pinScrollBars();
    // What the view's setCurrentPaintMode, turnToPage and setCurrentTool
    // describe.
    void enterPaintMode(PaintMode mode);
    void turnToPage(double page, bool asCommand, bool force);
    void applyToolRecord(const QByteArray &ba);
    // What the view's viewportEvent, paintEvent, mousePressEvent,
    // setAuthority and transPtFromGesture2Scene describe.
    bool routeViewportEvent(QEvent *event);
    void paint(QPaintEvent *event);
    void pressMouse(QMouseEvent *event);
    void changeAuthority(bool authority);
    QPointF gestureToScene(const VyoXGesturePoint &point) const;
    // Pen, eraser and two-finger scale gestures on the viewport; a
    // horizontal swipe turns a page.
    void connectGestures();
    // Routes one gesture point as the view's drawGeometry describes.
    void routePoint(const VyoXGesturePoint &gesturePoint);
    void routeByMode(const VyoXGesturePoint &point);
    void drawThin(const VyoXGesturePoint &point);
    // A pen press; the stroke joins the live layer when the board's picture
    // is current and nothing lies above the stroke.
    void startLiveStroke(const VyoXGesturePoint &point);
    // The pen's input, whose repaints are the live strokes' own; the layer
    // ends when it made or took other items (a recognised shape, a stroke
    // split in pieces).
    void runLiveInput(const std::function<void()> &input);
    // Whether the real-time picture maps the viewport one to one, so a
    // change repaints only its area.
    bool repaintsInPlace() const;
    // Shows the real-time picture in the event's area while the live layer
    // holds; false when the viewport is to paint its items itself.
    bool paintLiveLayer(QPaintEvent *event);
    // Renders the visible board as the view's getRealTimeImage describes.
    QImage realTimeImage();
    void updateCursor(const VyoXGesturePoint &point);
    void processGestureEvent(QGestureEvent *event);
    void startDrawByGesture(VyoPainterMouseGesture *gesture);
    void startEraseByGesture(VyoPainterEraserGesture *gesture);
    void startMultiWritting(VyoMultiWrittingGesture *gesture);
    // Returns false when a finished box select that did not select ends
    // the event's handling.
    bool handleBoxSelectGesture(VyoTwoFingerBoxSelectGesture *gesture);
    void answerGesturePrepare(VyoGesturePrepareEvent *event);
    void prepareKineticScroll(QScrollPrepareEvent *event);
    // A scroll of the content turns pages by the share of the board it
    // moved, at most a tenth of a page for a long one.
    void turnByScroll(QScrollEvent *event);
    // A turn of the input's share of a page from the running target, with
    // the page tip.
    void turnLiveBy(double pages);
    // A turn by so many windows from the running target, as a command.
    void turnByWindows(double windows);
    void wheelNotch(int angle);
    // The window fitted to the widget, whatever its aspect.
    void fitToWidget(const QSize &size);
    // The scene's changed areas go stale in the real-time picture.
    void noteSceneChanged(const QList<QRectF> &sceneRects);
    void reportToolChange();

    VyoGraphicsViewBase *const q;
    BoardPageLayout m_pages;
    BoardResizeMode m_resizeMode;
    quint64 m_uid = 0;
    uchar m_groupId = 0;
    uchar m_deviceCode;
    bool m_dataModifiedNotice = false;
    QPointer<VyoInterfaceMngr> m_interfaceMngr;
    QPointer<VyoGraphicsScene> m_scene;
    BoardRemoteData m_remoteData;
    BoardHostLine m_hostLine;
    BoardHostMedia m_hostMedia;
    BoardProgressBar m_progressBar;
    QPointer<VyoViewControl> m_viewControl;
    QPointer<InputMngr> m_inputMngr;
    BoardViewSelection m_selection;
    std::function<Qt::KeyboardModifiers()> m_modifierSource;
    EraserGestureProxy m_eraserProxy;
    std::unique_ptr<BoardPointerRoute> m_pointerRoute;
    std::unique_ptr<TwoFingerBoxSelect> m_twoFingerSelect;
    BoardViewPages m_viewPages;
    BoardZoom m_zoom;
    bool m_homeSoundRecordPlay = false;
    double m_rotateAngle = 0.0;
    PaintMode m_paintMode = PaintModeView;
    PaintMode m_selectionMode = PaintModeSelect;
    LineParam m_lineParam;
    TextParam m_textParam;
    bool m_addFontSize = true;
    BoardCursors m_cursors;
    bool m_isLeader = true;
    bool m_hasAuthority = true;
    bool m_entryComplete = true;
    MoleFileInfo m_fileInfo;
    bool m_inClassroom = true;
    bool m_inClassRoom = true;
    quint64 m_cpuCore = 4000;
    uchar m_screenIndex = 0;
    QString m_fontFilePath;
    QString m_fontType;
    // Without a scene until the view's constructor made one: they answer as
    // for no scene meanwhile.
    BoardDocument m_document;
    BoardSkin m_skin;
    BoardEraserSettings m_eraser;
    BoardContentCommands m_commands;
    std::unique_ptr<BoardExport> m_export;
    BoardRealTimePicture m_realTimePicture;
    BoardLiveLayer m_liveLayer;
    bool m_display = true;
    // Set by the first paint; the picture stays null until then.
    bool m_paintedOnce = false;
};

} // namespace VyoPainterBase

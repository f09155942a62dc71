#pragma once

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateParams.h"
#include "VyoPainterBase/viewbase/BoardFaceLink.h"
#include "VyoPainterBase/viewbase/BoardTextInputFace.h"
#include "touch/VyoXGesturePoint.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QGraphicsObject;
class QMouseEvent;

namespace VyoPainterBase {

class BaseItemData;
class OperateDataBase;
class VyoController;
class BoardPointerFace;
class VyoGraphicsScene;
class VyoPainter;
class VyoTextEdit;
class VyoViewControl;

// Turns the board view's gesture points into operation records (strokes,
// erasing, mark pictures), selection gestures and text presses. Each touch
// point id draws its own stroke: its operation number and pressed state live
// from its press to its release, so fingers still down keep drawing when
// another lifts. The view that creates it owns it. GUI thread only.
class InputMngr : public QObject, public BoardTextInputFace
{
    Q_OBJECT

public:
    // The size of a mark picture, and how far up and left of the tap it
    // starts.
    static constexpr int kMarkSize = 25;
    static constexpr int kMarkOffset = 12;
    // A jump between two samples of one stroke past this is logged.
    static constexpr double kJumpLimit = 50.0;

    InputMngr(VyoGraphicsScene *scene, BoardPointerFace *view, VyoViewControl *control);
    ~InputMngr() override;

    // The item type a pen stroke is drawn as: Alt turns a plain or pressure
    // stroke into a circle; a pressure-capable pen (or pressure point) with
    // a plain solid stroke and no Shift draws a pressure line.
    static int itemTypeFor(const LineParam &param, Qt::KeyboardModifiers modifiers, bool pressureView,
                           const VyoXGesturePoint &point);

    void selectPress(const VyoXGesturePoint &point, bool lasso);
    void selectMove(const VyoXGesturePoint &point, bool lasso);
    void selectRelease(const VyoXGesturePoint &point, bool lasso);
    void mousePressDraw(const VyoXGesturePoint &point);
    void mouseMoveDraw(const VyoXGesturePoint &point);
    void mouseReleaseDraw(const VyoXGesturePoint &point);
    // A stroke of item type 210; its moves and release are the pen's.
    void mousePressTaskStroke(const VyoXGesturePoint &point);
    void mousePressText(const VyoXGesturePoint &point);
    void mouseMoveText(const VyoXGesturePoint &point);
    void mouseReleaseText(const VyoXGesturePoint &point);
    void mousePressErase(const VyoXGesturePoint &point);
    void mouseMoveErase(const VyoXGesturePoint &point);
    void mouseReleaseErase(const VyoXGesturePoint &point);
    // The touch library's eraser gesture.
    void mousePressContactErase(const VyoXGesturePoint &point);
    void mouseReleaseContactErase(const VyoXGesturePoint &point);
    // Kinds 200, 201, 202: the homework marks.
    void mousePressMark(const VyoXGesturePoint &point, int kind);
    void mouseReleaseMark(const VyoXGesturePoint &point);
    void rememberPoint(const VyoXGesturePoint &point) { m_lastPoint = point; }
    // The point's stage in the modes that map one to a call: select, text,
    // erase, the task stroke, recording and the marks; any other mode (the
    // pen's too) does nothing.
    void routeByMode(const VyoXGesturePoint &point, PaintMode mode);

    // Ends a pending erase; the view calls it with false at every press.
    void finishErase(bool confirmed);
    // Ends what runs: the erase, every stroke still pressed, the text press.
    void focusOut() override;
    bool mouseDoubleClick(QMouseEvent *event);
    // In erase mode the outline goes.
    void leaveViewport();
    // The in-place text editor, made on first use.
    QPointer<VyoTextEdit> getTextEdit();
    bool isEditingText() const override;
    // The editor while it edits that item, else null.
    BoardTextEditor *editorOf(const VyoXUuid &itemId) const override;
    // The placeholder of the editor, made if need be.
    void setTextPrompt(const QString &prompt) override;
    // Ends the text being typed, if any.
    void endTextEditing();
    // The topmost text item at the scene point, or null.
    BaseItemData *textItemAt(const QPointF &scenePos, bool includeLocked) const;

    // A fresh operation number for the point's id; none without a controller.
    OperateParams startOperation(const VyoXGesturePoint &point);
    // The running stroke's number of the point's id, or none.
    OperateParams operationFor(const VyoXGesturePoint &point) const;
    // Where a point without a finite position stands instead: the last
    // position of its stroke, or the last point's.
    QPointF lastValidGlobalPos(const VyoXGesturePoint &point) const;
    bool isPressed(quint64 id) const { return m_strokes.contains(id); }
    int runningStrokeCount() const { return m_strokes.size(); }
    // The view of the pen stroke the touch id draws; null when none runs or
    // its item has no view object.
    QGraphicsObject *strokeView(quint64 id) const;
    int getCurrentOperation() const { return m_currentOperation; }
    bool isOperating() const { return m_operating; }

private:
    // One touch id's stroke from its press to its release.
    struct Stroke
    {
        OperateParams operation;
        VyoXTabletPoint lastSample;
        QPointF lastGlobal;
        VyoXUuid itemId;
    };

    QPointer<VyoController> controller() const;
    QPointer<VyoViewControl> viewControl() const;
    VyoPainter *viewPainter() const;
    QPointF scenePos(const VyoXGesturePoint &point) const;
    VyoXTabletPoint sampleOf(const VyoXGesturePoint &point) const;
    bool samePixel(const VyoXGesturePoint &point) const;
    int modifiers() const;
    void send(OperateDataBase &record);
    void sendDrawEnd(const OperateParams &operation, const VyoXGesturePoint &point, bool withSample);
    QSizeF eraserSize() const;
    void showOutline(const QSizeF &size, const QPointF &position);
    void track(int kind, const char *phase, double eraseWidth);

    // Valid from an eraser press to its end record.
    OperateParams m_eraserOperation = OperateParams(false);
    QPointer<VyoTextEdit> m_textEdit;
    int m_currentOperation = 0;
    VyoXGesturePoint m_lastPoint;
    QPointer<VyoGraphicsScene> m_scene;
    BoardFaceLink<BoardPointerFace> m_view;
    QPointer<VyoViewControl> m_control;
    // Eraser, selection, text and mark presses (one pointer at a time).
    bool m_operating = false;
    bool m_pressedOnItem = false;
    // The pen strokes still down, by touch point id.
    QHash<quint64, Stroke> m_strokes;
};

} // namespace VyoPainterBase

#pragma once

#include "VyoPainterBase/datatype/VYOBezierConfig.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/TextParam.h"
#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>

class QGraphicsObject;
class QProgressBar;

namespace VyoPainterBase {

class BaseItemData;
class BoardTextEditor;
struct MoleFileInfo;
class VyoPainter;

// The board's view as its items, operations and commands reach it: page
// geometry and turn state, the author tips, the kind of board, the
// selection's menus and the text being typed. The view implements it; the
// model and the commands know no more of it. Interface thread only.
class BoardViewFace
{
public:
    // What a board refuses a further item for, once its limit is reached.
    enum class LimitWarning { Picture, Grade, Audio, Video };

    virtual int getPageWidth() const = 0;
    // The scene area the widget shows.
    virtual QRectF getVisibleSceneRect() const = 0;
    // The page turns of this board: its screen, whether it turns in step
    // with the others and by how many pages behind, the page a running
    // turn ends on.
    virtual uchar getScreenIndex() const = 0;
    virtual bool isSyncTurnPage() const = 0;
    virtual double getBehindPage() const = 0;
    virtual double getCurrentTargetPageIndex() const = 0;

    // The author tip of a remote change, at a view point.
    virtual void showNickName(const VyoXUuid &id, const QPoint &viewPoint) = 0;
    virtual void hideNickName(const VyoXUuid &id) = 0;
    // Where the author tip of a page turn shows.
    virtual QPointF getShowTipMaxPoint() const = 0;
    virtual QPoint viewPointOf(const QPointF &scenePoint) const = 0;
    // The board as its host programs it, the widget it shows in; its DPI
    // factor, and whether samples come in device pixels.
    virtual VyoPainter *painter() = 0;
    virtual double getDpi() = 0;
    virtual bool isHighDpiAdaptive() const = 0;
    // Whole pages down to the lowest item.
    virtual int getValidScenePageNumber() const = 0;

    virtual bool isSupportDistancePressLine() const = 0;
    // The smoothing of a new stroke.
    virtual VYOBezierConfig localConfigToconfig(bool pressure) const = 0;
    // A host's setting of the board, else the fallback.
    virtual QVariant getSetting(const QString &key, const QVariant &fallback) const = 0;
    virtual bool isHomeWork() const = 0;
    virtual quint64 getBlackBoardPictureNum() const = 0;
    // What pointer input does, and the selection mode last entered.
    virtual PaintMode getCurrentPaintMode() const = 0;
    virtual void setCurrentPaintMode(PaintMode mode) = 0;
    virtual PaintMode getCurrentSeleMode() const = 0;
    // The host's warning hook of the limit.
    virtual void warnLimit(LimitWarning limit) = 0;
    // The host's hooks of a picture too large and of a dialog shown once.
    virtual void showImageAboveMaxImagePixelLimitDialog() = 0;
    // The host's hook of a copy refused for too many items.
    virtual void showCopyItemMaxCountLimitDiaLog() = 0;
    virtual void resetShowDilogGlag() = 0;
    virtual bool isImageOverSize(double scale, unsigned int pixels) = 0;
    // Part of a live class: pictures travel by their cloud addresses.
    virtual bool isInClassroom() const = 0;
    // In a class room the host plays a tapped clip; this board plays none.
    virtual bool getInClassRoom() const = 0;
    // The text style of the next text.
    virtual TextParam getTextParam() const = 0;
    // With send, the record travels to the other boards as a command.
    virtual void setFileInfo(const MoleFileInfo &info, bool send) = 0;
    // Closes the popups of the selection's menu.
    virtual void closeSelectionMenus() = 0;
    // Empties the selection.
    virtual void clearSelectedItems() = 0;
    // The editor while the item's text is being typed, else null.
    virtual BoardTextEditor *textEditorOf(const VyoXUuid &itemId) const = 0;
    // A new item's view paints for this board.
    virtual void attachItemView(BaseItemData &item) = 0;
    // The equal-sides marker of a square shape, in the board's scene and
    // owned by the caller; null without a scene. Laid out again, it follows
    // its target.
    virtual QGraphicsObject *createSquareMarker(BaseItemData *target) = 0;
    virtual void updateSquareMarker(QGraphicsObject *marker) = 0;

    // While a board file is replayed: drawing waits for the entry to be
    // complete and the viewport does not repaint until it is resumed.
    virtual void setEntryComplete(bool complete) = 0;
    virtual void setViewportUpdatesPaused(bool paused) = 0;
    virtual void repaintViewport() = 0;
    // The replay's progress bar, centred in the view; null without one.
    virtual void createProgressBar() = 0;
    virtual QProgressBar *getProgressBar() const = 0;
    virtual void setProgressBarGeometry() = 0;
    // A board file opened: the host hears of it and the board is saved
    // aside (off the interface thread with background).
    virtual void notifyBoardFileLoaded() = 0;
    virtual void autosaveEdb(bool background) = 0;

protected:
    ~BoardViewFace() = default;
};

} // namespace VyoPainterBase

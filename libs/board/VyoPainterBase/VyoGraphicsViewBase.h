#pragma once

#include "VyoPainterBase/datatype/VYOBezierConfig.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/interface/MoleFileInfo.h"
#include "VyoPainterBase/interface/TextParam.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/viewbase/BoardPointerFace.h"
#include "VyoPainterBase/viewbase/BoardViewHostFace.h"
#include "VyoPainterBase/model/utils/EdbWriter.h"

#include <QCursor>
#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>

class QProgressBar;
class VyoXGesturePoint;
class QTimer;

namespace VyoPainterBase {

class BoardContentStats;
class VyoDataMngr;
class VyoGraphicsScene;
class VyoInterfaceMngr;
class InputMngr;
class TurnPageHandler;
class VyoGraphicsViewBasePrivate;
class VyoViewControl;

// The drawing-board widget a host embeds: one board with its scene (which
// holds the controller and the data manager) and its service manager. It
// routes the widget's events and gestures to the input manager and the
// selection control (which reach it through its face), the page handler
// (which reaches it through the painter interface), and hands its other aspects to
// plain helpers it owns that never call back into it: cursors, pointer
// roads, zoom, page turns, tool record, gesture answers, exports, skins,
// document, content commands, live picture, progress bar, eraser proxy.
// Its state, those helpers and its input, gesture, page-turn and live-layer
// roads live in its private part (viewbase/), which calls back into its
// overridable methods. Interface thread only.
class VyoGraphicsViewBase : public VyoPainter, public BoardPointerFace, public BoardViewHostFace
{
    Q_OBJECT

public:
    VyoGraphicsViewBase(QWidget *parent, double width, double height, int pageCount, int resizeMode, bool pinScroll,
                        unsigned char deviceCode);
    ~VyoGraphicsViewBase() override;

    int getPageNum() const override;
    int getPageWidth() const override;
    int getPageHeight() const override;
    QString getName() const override;
    // The board's name as commands carry it; the bool is not used.
    void initName(const QString &name, BoardType boardType, bool) override;
    bool isDataModifiedNotice() const override;
    // On a homework board: the loaded items changed since, each once.
    int getModifiedCount() const override;
    void setDataModifiedNotice(bool notice) override;
    // Whole pages from the top of the strip down to the lowest item, at
    // least 1; 0 for a board without height.
    int getValidScenePageNumber() const override;

    void setUid(quint64 uid);
    quint64 getUid() const override;
    void setGroupId(uchar groupId);
    uchar getGroupId() const override;
    uchar getDeviceCode() const override;
    // Read at the next resize.
    BoardResizeMode getResizeMode() const override;
    void setResizeMode(BoardResizeMode mode) override;

    // The plain board's answers; a host's board may answer otherwise.
    bool isSupportDistancePressLine() const override;
    bool getIsPressureLine() const override;
    bool isHomeWork() const override;
    bool isHighDpiAdaptive() const override;
    // The author tip; the board shows none.
    void showNickName(const VyoXUuid &, const QPoint &) override;
    void hideNickName(const VyoXUuid &) override;
    QPoint viewPointOf(const QPointF &scenePoint) const override;
    VyoPainter *painter() override { return this; }
    // What pointer input does. A change clears the selection, sets the
    // mode's cursor, is announced once and reported to the host's hook.
    PaintMode getCurrentPaintMode() const override;
    void setCurrentPaintMode(PaintMode mode) override;
    // The selection mode last entered (1 or 8).
    PaintMode getCurrentSeleMode() const override;
    // Equal parameters change nothing and report nothing.
    void setLineParam(const LineParam &param, bool updateDrawCursor) override;
    LineParam getLineParam() const override;
    void setTextParam(const TextParam &param) override;
    TextParam getTextParam() const override;
    // The controller's eraser size in screen pixels; (0, 0) without one.
    virtual void setEraserParam(const QSizeF &size);
    QSizeF getEraserParam() const;
    // Style 0: solid; style 1: the dash of the width (empty for a width
    // without one); any other style solid.
    static QVector<qreal> getLineStyleData(int lineStyle, int width);
    void setCursorDraw(const QCursor &cursor);
    void setCursorMove(const QCursor &cursor);
    void setCursorText(const QCursor &cursor);
    void setCursorSelect(const QCursor &cursor);
    void setCursorView(const QCursor &cursor);
    void setCursorDefault(const QCursor &cursor);
    void setCursorRotate(const QCursor &cursor);
    void setCursorMenu(const QCursor &cursor);
    QCursor getDrawCursor() const;
    // The chalk picture of the colour's palette index at the width, hot spot
    // centred; a colour or width without a picture gives the arrow.
    static QCursor getChalkCursor(int width, const QColor &color);
    void setAddFontSize(bool add);
    bool isAddFontSize() const override;

    // The folder holding the board's "font" folder and the language of its
    // text; text views and the editor build their font from both.
    QString getFontFilePath() const override;
    QString getFontType() const override;
    void setFontFilePath(const QString &path);
    void setFontType(const QString &type);
    // The eraser icons' pictures while idle and while erasing.
    void setEraserIconSvg(const QString &idleFile, const QString &activeFile);
    // The monitor's DPI over 96, measured once per process (1.0 when the
    // first board to ask has no window yet).
    double getDpi() override;

    // The smoothing keys of a new stroke; a host's board may give others.
    virtual QMap<QString, QVariant> getBezierConfig(bool pressure) const;
    VYOBezierConfig localConfigToconfig(bool pressure) const override;
    QVariant getSetting(const QString &key, const QVariant &fallback) const override;

    // The page turns of this board: the screen it shows on, whether it turns
    // in step with the others and by how many pages behind.
    void setScreenIndex(uchar index) override;
    uchar getScreenIndex() const override;
    void setSyncTurnPage(bool sync);
    bool isSyncTurnPage() const override;
    // Keeps the window's place in the shared page numbering: the window
    // moves by the change, without a command.
    void setBehindPage(double pages);
    double getBehindPage() const override;
    // The page a running turn ends on, else the current one.
    double getCurrentTargetPageIndex() const override;
    double getCurrentPageIndex() const override;
    QRectF getCurrentPageRect() const;
    QPointer<TurnPageHandler> getTurnPageHandler() const override;
    // Clamped into the turn range less the window's pages. Unless forced,
    // nothing without page-turn permission. As a command it travels to
    // every board, which then turns animated.
    void turnToPage(double page, bool asCommand, bool force) override;
    // Where the author tip of a page turn shows.
    QPointF getShowTipMaxPoint() const override;
    // The scene's scale in the widget; 1 until the board follows its
    // widget's size.
    double getXScale() const override;
    double getYScale() const override;

    // With send, the record travels to the other boards as a command; it is
    // stored in every case.
    void setFileInfo(const MoleFileInfo &info, bool send) override;
    void getFileInfo(MoleFileInfo &info) const override;

    void setIsOnline(bool online) override;
    bool isOnline() const override;
    bool isEmptyData() const override;
    // Board files through the scene's document store; without one nothing
    // happens and the answers are false (0 for the angle).
    bool saveFile(const QString &path, ShapeSaveFlag what, bool encrypted);
    bool write(QByteArray &bytes, ShapeSaveFlag what, bool encrypted);
    quint16 getSkinImageAngle(QByteArray &bytes) const override;
    void setAutoSavePath(const QString &folder, const QString &name, bool encrypted);
    void autosaveEdb(bool background = true) override;
    bool isContentChanged() const override;
    void setContextChanged(bool changed);
    // Opens a board file or board-file bytes through the document store;
    // false without one, or when the bytes are refused or read in part.
    bool load(const QString &path, bool encrypted, bool hasProgressBar);
    // The file read off the interface thread; editing waits for it.
    void loadInBackground(const QString &path, bool encrypted, bool hasProgressBar);
    bool read(QByteArray &bytes, bool hasProgressBar, bool skipLimit, bool async);
    void loadAutosavedEdb() override;
    // Spelled apart from loadAutosavedEdb; does nothing.
    void loadAutoSavedEdb();
    // Board data of the .eds form, read by the scene.
    void readEdsFileData(QByteArray bytes);
    // Pictures of the board still downloading.
    bool isDownloadingPixmap() const override;
    // Downloads of cloud addresses with these prefixes go to the bases
    // mapped to them.
    void setCosDownloadDomain(const QMap<QString, QString> &domains);

    // Drawing authority, withdrawn while a bulk replay runs. Withdrawn, it
    // empties a follower's selection; a leader keeps its own.
    void setAuthority(bool authority);
    void setIsLeader(bool leader);
    virtual bool getIsLeader() const;
    bool getHasAuthority() const override;
    void setEntryComplete(bool complete) override;

    // The replay's progress bar, centred in the view.
    void createProgressBar() override;
    QProgressBar *getProgressBar() const override;
    void setProgressBarGeometry() override;
    // Off (paused) or minimal viewport updates; the viewport repainted whole.
    void setViewportUpdatesPaused(bool paused) override;
    void repaintViewport() override;
    // Announces loadEdbFinished.
    void notifyBoardFileLoaded() override;

    QPointer<VyoGraphicsScene> getBoardScene() const override;
    QPointer<VyoInterfaceMngr> getInterfaceMngr() const override;
    QPointer<VyoViewControl> getViewControl() const;
    BoardSelectionFace *selectionFace() const override;
    // Announced as sendData.
    void sendOwnData(const QString &name, const QByteArray &data) override;
    void closeSelectionMenus() override;
    void showImageAboveMaxImagePixelLimitDialog() override;
    void showCopyItemMaxCountLimitDiaLog() override;
    bool isImageOverSize(double scale, unsigned int pixels) override;
    BoardTextEditor *textEditorOf(const VyoXUuid &itemId) const override;
    void attachItemView(BaseItemData &item) override;
    QGraphicsObject *createSquareMarker(BaseItemData *target) override;
    void updateSquareMarker(QGraphicsObject *marker) override;
    void warnLimit(LimitWarning limit) override;
    // While set, a tap on a media item shows the audio tip instead of playing.
    void setHomeSoundRecodPlay(bool play) override;
    bool getSoundRecordPlayStatus() const override;
    // Part of a live class (the default): a tapped audio item is asked of
    // the host instead of played here. Not the virtual setInClassroom.
    void setInClassRoom(bool inClassRoom);
    bool getInClassRoom() const override;
    // What the board holds, for the host and the board's own limits.
    BoardContentStats contentStats() const;
    quint64 getBlackBoardItemCount() const;
    quint64 getBlackBoardPictureNum() const override;
    double getBlackBoardPixMapAllSize() const;
    quint64 getHomeWorkRightImageNum() const;
    quint64 getHomeWorkErrorImageNum() const;
    quint64 getHomeWorkHarfRightImageNum() const;
    quint64 getHomeWorkGoogImageNum() const;
    quint64 getHomeWorkVideoNum() const;
    quint64 getHomeWorkAudioNum() const;
    QJsonArray getHomeWorkAudioData() const;
    QJsonArray getHomeWorkVideoData() const;
    bool getHomeworkAudioPlayStatus() const;
    void pauseHomeWorkPlayAudio();
    void setAnswerHomeworkFileInfo(const QJsonObject &info, bool restart);
    void getHomeworkGrade(int &good, int &second, int &right, int &wrong) override;
    void setCpuCore(quint64 figure);
    quint64 getCpuCore() const;
    // A null manager and the one held already are ignored; otherwise the
    // one held so far is deleted.
    void setInterfaceMngr(VyoInterfaceMngr *manager);
    // The scene area the widget shows: in resize mode 1 from the scale and
    // page position, else a valid stored one, else the window.
    QRectF getVisibleSceneRect() const override;
    // A rectangle in view coordinates, stored in scene terms.
    void setVisibleSceneRect(const QRectF &rect, bool valid) override;
    // The pixmap-cache timer all boards share, made by the first one.
    static QTimer *pixmapCacheTimer();
    // On an electronic board the floating item menu stays while a text is
    // edited; one switch for every board of the process.
    static void setElectronicMode(bool on);
    static bool isElectronicMode();

    // ---- the board as a host's layer ----
    // The visible board as a transparent ARGB picture of the widget's size.
    // The interface thread renders it at most once per paint (pixels shared
    // between paints); any other thread gets the newest rendered picture
    // without rendering. Null before the first paint. Any thread.
    QImage getRealTimeImage();
    // The controller repaints this area of the scene's content.
    void noteContentRepaint(const QRectF &sceneArea) override;
    // Off, the board shows nothing on screen; its pictures stay complete.
    void setIsDisplay(bool display);
    // Placeholder the text editor shows while a text is still empty.
    void setTextPromt(const QString &prompt);
    bool isDisplay() const;
    // Undo and redo are always offered; a host's board may say otherwise.
    virtual bool canRedoOrUndo() const;
    int getSelectedItemCount() const;

    // ---- pointer input ----
    // The scene point of a gesture point, its fraction of a pixel kept.
    QPointF transPtFromGesture2Scene(const VyoXGesturePoint &point) const override;
    QPointer<InputMngr> getInputMngr() const;
    // The keyboard state the drawing road reads at each point; tests give
    // their own.
    Qt::KeyboardModifiers queryModifiers() const override;
    void setModifierSource(std::function<Qt::KeyboardModifiers()> source);
    // Routes one gesture point by status, kind and paint mode into the
    // input manager. Points without authority, without a finite position,
    // and moves and presses off the board are dropped; a release always
    // gets through, at the stroke's last valid place when its own is not
    // finite.
    void drawGeometry(const VyoXGesturePoint &point) override;
    // A test harness's pointer sample into the drawing path; always empty.
    QString functionTest(const QString &name, const QJsonObject &args) override;
    // Whether the global point lies on a control of the selection.
    bool hasOperate(const QPoint &globalPoint) override;
    // The floating item menu, through the view control.
    std::vector<int> getVisibleMenuItems() const override;
    bool isShowMenu() const override;
    QRect getMenuItemsScreenRect() const override;
    void enableMattingPicture(bool enable);
    // A host's widget recognises the eraser gesture in place of the viewport.
    void setEraserGestureProxy(QWidget *proxy) override;
    void removeEraserGestureProxy() override;
    bool isEditingText() const override;
    bool isOutDrawingArea(const QPointF &scenePoint) const;
    // ---- painter interface: the board's own answers ----
    void setInClassroom(bool inClassroom) override;
    bool isInClassroom() const override;
    void resetRotateAngle(double angle) override;
    // The scene rectangle becomes (0, 0) and the size.
    void setWatchSize(QSizeF size) override;
    // End-of-board markers of that height above the first and below the
    // last page.
    void setExtremePage(double height) override;
    // The paint mode byte, then the parameters of modes 2, 3 and 4.
    QByteArray getCurrentToolData() const override;
    virtual bool isFixedSize() const;
    virtual bool isShowDrawingCursor() const;
    void resetShowDilogGlag() override;
    void setShowMenuWhenInsertText(bool show) override;
    bool isShowMenuWhenInsertText() const;
    int getBoardType() const;
    // The page tips of later turns are shown only while the flag is set.
    void setLocalClearIsRealTimeData(bool realTime);
    // The entry replay of what the scene holds, with its progress bar.
    void startProcessEntryClassroom();

    // Exports through the scene; each hides the selection while it renders
    // and answers false when the writer (or the PDF painter) failed.
    QImage getImageFromView(QColor background, QString caption, int minHeight) override;
    void savePngFile(QPixmap &pixmap) override;
    bool savePngFile(const QString &path, QPixmap pixmap) override;
    bool savePngFile(const QString &path, QColor background, QStringList captions) override;
    // The whole scene over the skin picture turned by its angle; false
    // without a skin picture.
    bool savePngFileAndSkin(const QString &path) override;
    // The background is not used.
    bool savePdfFile(const QString &path, QColor) override;
    void setPdfFileNameAndTime(const QString &name, double startSeconds, double endSeconds);
    // The bands holding content stacked; with alsoPng the transparent
    // picture is written beside the file with the .png suffix.
    bool saveTeachingReportFile(const QString &path, QColor background, bool alsoPng);

    // Skins: the description's picture covers the whole board, turned by its
    // angle taken modulo 360 onto the header's quarter turns. Its address is
    // fetched only as the picture manager's address rule allows. The
    // controller encodes every command it sends with the board's own
    // geometry, which is the header's: neither flag changes the command.
    void skinInfoRequested(QJsonObject skinInfo, bool /*modifyEdb*/ = true, bool /*sendData*/ = true) override;
    void skinInfoRequested(QJsonObject skinInfo, QPixmap pix, bool /*modifyEdb*/ = true,
                           bool /*sendData*/ = true) override;
    QJsonObject getSkinInfo() const override;
    quint16 getSkinImageAngle() const override;
    // ---- end painter interface ----

    // Stored or received command data replayed as the board's entry
    // content; empty data with reportLoaded reports the load at once.
    void setRemoteData(const QList<QByteArray> &data, bool reportLoaded, bool replayFlag);
    // Once this board received a block or its scene sent one, for the rest
    // of its life.
    bool getOnReceiveDataStatus() const;

    // A straight line a host draws at screen points with the board's pen.
    void startDrawLine(QPoint point) override;
    void processDrawLine(QPoint point) override;
    // A null point ends the line where it is.
    void finishDrawLine(QPoint point) override;
    QPointF globalToScene(const QPoint &global) const;
    // A radius in view pixels in scene units: the scene x of the view point
    // (r, r), as the window starts at scene x 0.
    double arcRadius(double radius) const;
    // The centre in screen coordinates, the radius in view pixels.
    void startDrawArc(QPoint centre, double radius, double startAngle, double endAngle) override;
    void processDrawArc(double endAngle) override;
    void finishDrawArc(double endAngle, bool toCircle, QPoint centre, double radius) override;
    // A shape of the kit's type code in the 200 x 200 square centred on the
    // view point.
    void createShape(int shapeType, int x, int y) override;
    // The editor at a screen point, in the board's text style.
    void insertText(QPoint point) override;
    // At a screen point (the last flag is not used).
    void insertItemPixmap(const QPoint &point, const QPixmap &pixmap, const QSize &size, const QString &path, bool);
    // At a scene point.
    void insterItemPixSweepCodeUp(const QPoint &point, const QPixmap &pixmap, const QSize &size, const QString &path,
                                  bool);
    // The picture as a thumbnail, at a screen point.
    void insertItemThumPixWithUrl(const QPoint &point, const QPixmap &pixmap, const QSize &size, const QString &path,
                                  bool);
    // A homework mark or emoji at a scene point.
    void insertEmojiItemPixmap(const QPoint &point, short emoji);
    // Audio and video items down the visible area, from its first free point.
    void aVRequested(const QJsonArray &jsonArray) override;
    QPoint nextMediaPoint() const;
    // Opens the board file on this board and renders it into a 1120 x 630
    // picture file.
    bool TransEdb2Picture(const QString &edbPath, const QString &picturePath);

public slots:
    // Applies another board's tool record: the mode is stored as it is (no
    // mode change runs), then its parameters are set.
    void setCurrentTool(const QByteArray &ba) override;
    // One received block; an empty one for this board starts it anew.
    void receiveData(const QString &path, const QByteArray &ba, bool isRealTimeData);
    // A sibling board's command, applied as if drawn here. Nothing in the
    // board connects sendIpcData to it: a host that does must trust the
    // other board, as no sender is checked.
    void receiveIpcData(const QString &name, const QByteArray &data) override;
    void clearSelectedItems() override;
    // Ends the current interactive operation.
    void clearOperation() override;
    // ---- content commands a host gives ----
    // Empties the board (announced to the other boards with send), back on
    // page 0 with nothing selected.
    void clearAll(bool isSendData = false);
    // Nothing in paint mode 0; only with authority is everything selected.
    void slotSelectAll();
    // With authority, unless a text is being edited.
    void slotDeleteSelected();
    // With authority, when undo and redo are offered.
    void slotUndo() override;
    void slotRedo() override;
    // With authority: the selection to the clipboard (also Ctrl+C), the
    // clipboard onto the board (Ctrl+V).
    void slotCopy();
    void slotPaste();
    void onFinshCopyCommandData();
    void onStartCopyPath();
    // ---- end content commands ----
    // Does nothing on this board; a host's board may show the message.
    virtual void showMessage(QString message);
    // Zoom in resize mode 1; in mode 0 the fit is redone.
    void setRatio(double ratio) override;
    void resetRatio() override;
    // A count below 1 or an empty page size is refused and logged.
    void changeTotalPageCount(int width, int height, int pageNum) override;
    void changePreviewTotalPageNum(int count) override;
    // A wheel notch down (next) or up at the board's centre.
    void gotoNextStep() override;
    void gotoPrevStep() override;
    // By the window's height in pages.
    void turnToPrevPage() override;
    void turnToNextPage() override;
    void slotKnobLeft() override;
    void slotKnobRight() override;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Marks the real-time picture stale; blanks the viewport while the
    // display flag is off.
    void paintEvent(QPaintEvent *event) override;
    // Mouse events do no drawing (gestures do): text hits, focus, playing
    // audio in view mode, double-click editing.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Drawing modes (keep) take the board's mouse events; in view mode a
    // board transparent for the mouse lets them through.
    void settleMouseEvent(QMouseEvent *event, bool keep) const;
    // Escape drops the selection.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // Ends the running input.
    void focusOutEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    // Eraser gestures of the proxy widget.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void currentPaintModeChange(const VyoPainterBase::PaintMode &mode);
    void sendData(const QString &path, const QByteArray &ba);
    // After every paint of the view.
    void imgUpdate();

private:
    friend class VyoGraphicsViewBasePrivate;

    // The skin's record and picture to the skin helper, which sends them.
    void settingSkinInfo(const QJsonObject &skinInfo, const QPixmap &pix, bool modifyEdb, bool sendData);

    std::unique_ptr<VyoGraphicsViewBasePrivate> d;
};

} // namespace VyoPainterBase

Q_DECLARE_METATYPE(VyoPainterBase::PaintMode)

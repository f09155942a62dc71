#pragma once

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/controller/BoardContentCommands.h"
#include "VyoPainterBase/datatype/VYOBezierConfig.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/interface/MoleFileInfo.h"
#include "VyoPainterBase/interface/TextParam.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/BoardDocument.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/view/BoardContentStats.h"
#include "VyoPainterBase/view/BoardCursors.h"
#include "VyoPainterBase/view/BoardExport.h"
#include "VyoPainterBase/view/BoardHostInserts.h"
#include "VyoPainterBase/view/BoardHostLine.h"
#include "VyoPainterBase/view/BoardHostMedia.h"
#include "VyoPainterBase/view/BoardLiveLayer.h"
#include "VyoPainterBase/view/BoardProgressBar.h"
#include "VyoPainterBase/view/BoardRealTimePicture.h"
#include "VyoPainterBase/view/BoardRemoteData.h"
#include "VyoPainterBase/view/BoardSkin.h"
#include "VyoPainterBase/view/BoardTestCommand.h"
#include "VyoPainterBase/view/BoardZoom.h"
#include "VyoPainterBase/view/EraserGestureProxy.h"
#include "VyoPainterBase/view/TurnPageHandler.h"
#include "VyoPainterBase/viewbase/BoardPageLayout.h"

#include <QCursor>
#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>

class QGestureEvent;
class QScrollEvent;
class QScrollPrepareEvent;
class QProgressBar;
class VyoGesturePrepareEvent;
class VyoMultiWrittingGesture;
class VyoPainterEraserGesture;
class VyoPainterMouseGesture;
class VyoTwoFingerBoxSelectGesture;
class VyoXGesturePoint;
class QTimer;

namespace VyoPainterBase {

class VyoDataMngr;
class VyoGraphicsScene;
class VyoInterfaceMngr;
class InputMngr;
class BoardPointerRoute;
class TwoFingerBoxSelect;
class VyoViewControl;

// The drawing-board widget a host embeds: one board with its scene (which
// holds the controller and the data manager) and its service manager. It
// routes the widget's events and gestures to the input manager and the
// selection control (which still reach back to it), the page handler (which
// reaches it through the painter interface), and hands its other aspects to
// plain helpers it owns that never call back into it: cursors, pointer
// roads, zoom, page turns, tool record, gesture answers, exports, skins,
// document, content commands, live picture, progress bar, eraser proxy.
// What needs the view's own overridable methods stays here, fed by what the
// helpers answer. Interface thread only.
class VyoGraphicsViewBase : public VyoPainter, public BoardViewFace
{
    Q_OBJECT

public:
    VyoGraphicsViewBase(QWidget *parent, double width, double height, int pageCount, int resizeMode, bool pinScroll,
                        unsigned char deviceCode);
    ~VyoGraphicsViewBase() override;

    int getPageNum() const override { return m_pages.count(); }
    int getPageWidth() const override { return int(m_pages.width()); }
    int getPageHeight() const override { return int(m_pages.height()); }
    QString getName() const override { return m_document.name(); }
    // The board's name as commands carry it; the bool is not used.
    void initName(const QString &name, BoardType boardType, bool) override { m_document.setName(name, boardType); }
    bool isDataModifiedNotice() const override { return m_dataModifiedNotice; }
    // On a homework board: the loaded items changed since, each once.
    int getModifiedCount() const override { return m_document.modifiedCount(); }
    void setDataModifiedNotice(bool notice) override { m_dataModifiedNotice = notice; }
    // Whole pages from the top of the strip down to the lowest item, at
    // least 1; 0 for a board without height.
    int getValidScenePageNumber() const override
    {
        return m_document.validPageCount(sceneRect(), getPageHeight(), getPageNum());
    }

    void setUid(quint64 uid) { m_uid = uid; }
    quint64 getUid() const { return m_uid; }
    void setGroupId(uchar groupId) { m_groupId = groupId; }
    uchar getGroupId() const { return m_groupId; }
    uchar getDeviceCode() const { return m_deviceCode; }
    // Read at the next resize.
    BoardResizeMode getResizeMode() const override { return m_resizeMode; }
    void setResizeMode(BoardResizeMode mode) override { m_resizeMode = mode; }

    // The plain board's answers; a host's board may answer otherwise.
    bool isSupportDistancePressLine() const override { return false; }
    virtual bool getIsPressureLine() const { return true; }
    bool isHomeWork() const override { return false; }
    virtual bool isHighDpiAdaptive() const { return true; }
    // The author tip; the board shows none.
    void showNickName(const VyoXUuid &, const QPoint &) override {}
    void hideNickName(const VyoXUuid &) override {}
    QPoint viewPointOf(const QPointF &scenePoint) const override { return mapFromScene(scenePoint); }
    // What pointer input does. A change clears the selection, sets the
    // mode's cursor, is announced once and reported to the host's hook.
    PaintMode getCurrentPaintMode() const { return m_paintMode; }
    virtual void setCurrentPaintMode(PaintMode mode);
    // The selection mode last entered (1 or 8).
    PaintMode getCurrentSeleMode() const { return m_selectionMode; }
    // Equal parameters change nothing and report nothing.
    void setLineParam(const LineParam &param, bool updateDrawCursor) override;
    LineParam getLineParam() const override { return m_lineParam; }
    virtual void setTextParam(const TextParam &param);
    TextParam getTextParam() const override { return m_textParam; }
    // The controller's eraser size in screen pixels; (0, 0) without one.
    virtual void setEraserParam(const QSizeF &size);
    QSizeF getEraserParam() const;
    // Style 0: solid; style 1: the dash of the width (empty for a width
    // without one); any other style solid.
    static QVector<qreal> getLineStyleData(int lineStyle, int width)
    {
        return VyoDrawingDefaults::lineStyleDash(lineStyle, width);
    }
    void setCursorDraw(const QCursor &cursor) { m_cursors.setDraw(cursor); }
    void setCursorMove(const QCursor &cursor) { m_cursors.setMove(cursor); }
    void setCursorText(const QCursor &cursor) { m_cursors.setText(cursor); }
    void setCursorSelect(const QCursor &cursor) { m_cursors.setSelect(cursor); }
    void setCursorView(const QCursor &cursor) { m_cursors.setView(cursor); }
    void setCursorDefault(const QCursor &cursor) { m_cursors.setFallback(cursor); }
    void setCursorRotate(const QCursor &cursor) { m_cursors.setRotate(cursor); }
    void setCursorMenu(const QCursor &cursor) { m_cursors.setMenu(cursor); }
    QCursor getDrawCursor() const { return m_cursors.draw(); }
    // The chalk picture of the colour's palette index at the width, hot spot
    // centred; a colour or width without a picture gives the arrow.
    static QCursor getChalkCursor(int width, const QColor &color) { return BoardCursors::chalk(width, color); }
    void setAddFontSize(bool add) { m_addFontSize = add; }
    bool isAddFontSize() const { return m_addFontSize; }

    // The folder holding the board's "font" folder and the language of its
    // text; text views and the editor build their font from both.
    virtual QString getFontFilePath() const { return m_fontFilePath; }
    virtual QString getFontType() const { return m_fontType; }
    void setFontFilePath(const QString &path) { m_fontFilePath = path; }
    void setFontType(const QString &type) { m_fontType = type; }
    // The eraser icons' pictures while idle and while erasing.
    void setEraserIconSvg(const QString &idleFile, const QString &activeFile);
    // The monitor's DPI over 96, measured once per process (1.0 when the
    // first board to ask has no window yet).
    double getDpi() { return VyoDrawingDefaults::instance().screenDpiFactor(window()); }

    // The smoothing keys of a new stroke; a host's board may give others.
    virtual QMap<QString, QVariant> getBezierConfig(bool pressure) const
    {
        return bezierConfigKeys(createBezierConfig(1, pressure, 0));
    }
    VYOBezierConfig localConfigToconfig(bool pressure) const override
    {
        return bezierConfigFromKeys(getBezierConfig(pressure));
    }
    QVariant getSetting(const QString &key, const QVariant &fallback) const override
    {
        return VyoPainter::getSetting(key, fallback);
    }

    // The page turns of this board: the screen it shows on, whether it turns
    // in step with the others and by how many pages behind.
    void setScreenIndex(uchar index) override { m_screenIndex = index; }
    uchar getScreenIndex() const override { return m_screenIndex; }
    void setSyncTurnPage(bool sync) { m_syncTurnPage = sync; }
    bool isSyncTurnPage() const override { return m_syncTurnPage; }
    // Keeps the window's place in the shared page numbering: the window
    // moves by the change, without a command.
    void setBehindPage(double pages);
    double getBehindPage() const override { return m_behindPage; }
    // The page a running turn ends on, else the current one.
    double getCurrentTargetPageIndex() const override
    {
        return m_turnPageHandler ? m_turnPageHandler->getCurrentTargetPageIndex() : 0.0;
    }
    double getCurrentPageIndex() const override
    {
        return m_turnPageHandler ? m_turnPageHandler->getCurrentPageIndex() : 0.0;
    }
    QRectF getCurrentPageRect() const
    {
        return m_turnPageHandler ? m_turnPageHandler->getCurrentPageRect() : QRectF();
    }
    QPointer<TurnPageHandler> getTurnPageHandler() const { return m_turnPageHandler; }
    // Clamped into the turn range less the window's pages. Unless forced,
    // nothing without page-turn permission. As a command it travels to
    // every board, which then turns animated.
    void turnToPage(double page, bool asCommand, bool force) override;
    // Where the author tip of a page turn shows.
    QPointF getShowTipMaxPoint() const override { return QPointF(); }
    // The scene's scale in the widget; 1 until the board follows its
    // widget's size.
    double getXScale() const override { return m_zoom.xScale(); }
    double getYScale() const override { return m_zoom.yScale(); }

    // With send, the record travels to the other boards as a command; it is
    // stored in every case.
    void setFileInfo(const MoleFileInfo &info, bool send) override;
    void getFileInfo(MoleFileInfo &info) const override { info = m_fileInfo; }

    void setIsOnline(bool online) override { m_document.setOnline(online); }
    bool isOnline() const override { return m_document.isOnline(); }
    bool isEmptyData() const { return m_document.isEmpty(); }
    // Board files through the scene's document store; without one nothing
    // happens and the answers are false (0 for the angle).
    bool saveFile(const QString &path, ShapeSaveFlag what, bool encrypted)
    {
        return m_document.save(path, what, encrypted);
    }
    bool write(QByteArray &bytes, ShapeSaveFlag what, bool encrypted)
    {
        return m_document.write(bytes, what, encrypted);
    }
    quint16 getSkinImageAngle(QByteArray &bytes) const override { return m_document.skinImageAngle(bytes); }
    void setAutoSavePath(const QString &folder, const QString &name, bool encrypted)
    {
        m_document.setAutoSavePath(folder, name, encrypted);
    }
    void autosaveEdb(bool background = true) override { m_document.autosave(background); }
    bool isContentChanged() const override { return m_document.isChanged(); }
    void setContextChanged(bool changed) { m_document.setChanged(changed); }
    // Opens a board file or board-file bytes through the document store;
    // false without one, or when the bytes are refused or read in part.
    bool load(const QString &path, bool encrypted, bool hasProgressBar)
    {
        return m_document.load(path, encrypted, hasProgressBar);
    }
    // The file read off the interface thread; editing waits for it.
    void loadInBackground(const QString &path, bool encrypted, bool hasProgressBar)
    {
        m_document.loadInBackground(path, encrypted, hasProgressBar);
    }
    bool read(QByteArray &bytes, bool hasProgressBar, bool skipLimit, bool async)
    {
        return m_document.read(bytes, hasProgressBar, skipLimit, async);
    }
    void loadAutosavedEdb() override { m_document.loadAutosaved(); }
    // Spelled apart from loadAutosavedEdb; does nothing.
    void loadAutoSavedEdb() {}
    // Board data of the .eds form, read by the scene.
    void readEdsFileData(QByteArray bytes) { m_document.readEds(bytes); }
    // Pictures of the board still downloading.
    bool isDownloadingPixmap() const override { return m_document.isDownloadingPixmap(); }
    // Downloads of cloud addresses with these prefixes go to the bases
    // mapped to them.
    void setCosDownloadDomain(const QMap<QString, QString> &domains) { m_document.setCosDownloadDomain(domains); }

    // Drawing authority, withdrawn while a bulk replay runs. Withdrawn, it
    // empties a follower's selection; a leader keeps its own.
    void setAuthority(bool authority);
    void setIsLeader(bool leader);
    virtual bool getIsLeader() const { return m_isLeader; }
    bool getHasAuthority() const override { return m_hasAuthority && m_entryComplete; }
    void setEntryComplete(bool complete) { m_entryComplete = complete; }

    // The replay's progress bar, centred in the view.
    void createProgressBar() { m_progressBar.create(this, rect()); }
    QProgressBar *getProgressBar() const { return m_progressBar.bar(); }
    void setProgressBarGeometry() { m_progressBar.place(rect()); }

    QPointer<VyoGraphicsScene> getBoardScene() const { return m_scene; }
    QPointer<VyoInterfaceMngr> getInterfaceMngr() const { return m_interfaceMngr; }
    QPointer<VyoViewControl> getViewControl() const { return m_viewControl; }
    void closeSelectionMenus() override;
    void showImageAboveMaxImagePixelLimitDialog() override { VyoPainter::showImageAboveMaxImagePixelLimitDialog(); }
    bool isImageOverSize(double scale, unsigned int pixels) override
    {
        return VyoPainter::isImageOverSize(scale, pixels);
    }
    BoardTextEditor *textEditorOf(const VyoXUuid &itemId) const override;
    void attachItemView(BaseItemData &item) override;
    void warnLimit(LimitWarning limit) override;
    // While set, a tap on a media item shows the audio tip instead of playing.
    void setHomeSoundRecodPlay(bool play) override { m_homeSoundRecordPlay = play; }
    bool getSoundRecordPlayStatus() const { return m_homeSoundRecordPlay; }
    // Part of a live class (the default): a tapped audio item is asked of
    // the host instead of played here. Not the virtual setInClassroom.
    void setInClassRoom(bool inClassRoom) { m_inClassRoom = inClassRoom; }
    bool getInClassRoom() const { return m_inClassRoom; }
    // What the board holds, for the host and the board's own limits.
    BoardContentStats contentStats() const { return BoardContentStats(m_document.store()); }
    quint64 getBlackBoardItemCount() const { return contentStats().itemCount(); }
    quint64 getBlackBoardPictureNum() const { return contentStats().pictureCount(); }
    double getBlackBoardPixMapAllSize() const { return contentStats().pictureArea(); }
    quint64 getHomeWorkRightImageNum() const { return contentStats().markCount(200); }
    quint64 getHomeWorkErrorImageNum() const { return contentStats().markCount(201); }
    quint64 getHomeWorkHarfRightImageNum() const { return contentStats().markCount(202); }
    quint64 getHomeWorkGoogImageNum() const { return contentStats().goodMarkCount(); }
    quint64 getHomeWorkVideoNum() const { return contentStats().videoCount(); }
    quint64 getHomeWorkAudioNum() const { return contentStats().audioCount(); }
    QJsonArray getHomeWorkAudioData() const { return contentStats().audioData(); }
    QJsonArray getHomeWorkVideoData() const { return contentStats().videoData(); }
    bool getHomeworkAudioPlayStatus() const { return contentStats().audioPlaying(); }
    void pauseHomeWorkPlayAudio() { contentStats().pauseAudio(); }
    void setAnswerHomeworkFileInfo(const QJsonObject &info, bool restart) { contentStats().answerFileInfo(info, restart); }
    void getHomeworkGrade(int &good, int &second, int &right, int &wrong) override
    {
        contentStats().grade(good, second, right, wrong);
    }
    void setCpuCore(quint64 figure) { m_cpuCore = figure; }
    quint64 getCpuCore() const { return m_cpuCore; }
    // A null manager and the one held already are ignored; otherwise the
    // one held so far is deleted.
    void setInterfaceMngr(VyoInterfaceMngr *manager);
    // The scene area the widget shows: in resize mode 1 from the scale and
    // page position, else a valid stored one, else the window.
    QRectF getVisibleSceneRect() const override;
    // A rectangle in view coordinates, stored in scene terms.
    void setVisibleSceneRect(const QRectF &rect, bool valid) override;
    // The pixmap-cache timer all boards share, made by the first one.
    static QTimer *pixmapCacheTimer() { return VyoDrawingDefaults::pixmapCacheTimer(); }
    // On an electronic board the floating item menu stays while a text is
    // edited; one switch for every board of the process.
    static void setElectronicMode(bool on) { VyoDrawingDefaults::instance().setElectronicMode(on); }
    static bool isElectronicMode() { return VyoDrawingDefaults::instance().isElectronicMode(); }

    // ---- the board as a host's layer ----
    // The visible board as a transparent ARGB picture of the widget's size.
    // The interface thread renders it at most once per paint (pixels shared
    // between paints); any other thread gets the newest rendered picture
    // without rendering. Null before the first paint. Any thread.
    QImage getRealTimeImage();
    // The controller repaints this area of the scene's content.
    void noteContentRepaint(const QRectF &sceneArea) { m_liveLayer.noteRepaint(sceneArea); }
    // Off, the board shows nothing on screen; its pictures stay complete.
    void setIsDisplay(bool display);
    // Placeholder the text editor shows while a text is still empty.
    void setTextPromt(const QString &prompt);
    bool isDisplay() const { return m_display; }
    // Undo and redo are always offered; a host's board may say otherwise.
    virtual bool canRedoOrUndo() const { return true; }
    int getSelectedItemCount() const { return m_commands.selectedCount(); }

    // ---- pointer input ----
    // The scene point of a gesture point, its fraction of a pixel kept.
    QPointF transPtFromGesture2Scene(const VyoXGesturePoint &point) const;
    QPointer<InputMngr> getInputMngr() const { return m_inputMngr; }
    // The keyboard state the drawing road reads at each point; tests give
    // their own.
    Qt::KeyboardModifiers queryModifiers() const;
    void setModifierSource(std::function<Qt::KeyboardModifiers()> source) { m_modifierSource = std::move(source); }
    // Routes one gesture point by status, kind and paint mode into the
    // input manager. Points without authority, without a finite position,
    // and moves and presses off the board are dropped; a release always
    // gets through, at the stroke's last valid place when its own is not
    // finite.
    void drawGeometry(const VyoXGesturePoint &point) override;
    // A test harness's pointer sample into the drawing path; always empty.
    QString functionTest(const QString &name, const QJsonObject &args) override
    {
        if (!m_inputMngr.isNull()) {
            if (const std::optional<VyoXGesturePoint> point = BoardTestCommand::sample(name, args, *this))
                drawGeometry(*point);
        }
        return QString();
    }
    // Whether the global point lies on a control of the selection.
    bool hasOperate(const QPoint &globalPoint) override;
    // The floating item menu, through the view control.
    std::vector<int> getVisibleMenuItems() const override { return m_commands.visibleMenuItems(); }
    bool isShowMenu() const override { return m_commands.isShowMenu(); }
    QRect getMenuItemsScreenRect() const override { return m_commands.menuItemsScreenRect(); }
    void enableMattingPicture(bool enable) { m_commands.enableMattingPicture(enable); }
    // A host's widget recognises the eraser gesture in place of the viewport.
    void setEraserGestureProxy(QWidget *proxy) override { m_eraserProxy.attach(proxy, viewport(), this); }
    void removeEraserGestureProxy() override { m_eraserProxy.detach(viewport(), this); }
    bool isEditingText() const override;
    bool isOutDrawingArea(const QPointF &scenePoint) const;
    // ---- painter interface: the board's own answers ----
    void setInClassroom(bool inClassroom) override { m_inClassroom = inClassroom; }
    bool isInClassroom() const override { return m_inClassroom; }
    void resetRotateAngle(double angle) override { m_rotateAngle = angle; }
    // The scene rectangle becomes (0, 0) and the size.
    void setWatchSize(QSizeF size) override { setSceneRect(0, 0, size.width(), size.height()); }
    // End-of-board markers of that height above the first and below the
    // last page.
    void setExtremePage(double height) override { m_document.setExtremePage(height); }
    // The paint mode byte, then the parameters of modes 2, 3 and 4.
    QByteArray getCurrentToolData() const override;
    virtual bool isFixedSize() const { return false; }
    virtual bool isShowDrawingCursor() const { return false; }
    void resetShowDilogGlag() override {}
    void setShowMenuWhenInsertText(bool show) override { m_document.setShowMenuWhenInsertText(show); }
    bool isShowMenuWhenInsertText() const { return m_document.isShowMenuWhenInsertText(); }
    int getBoardType() const { return m_document.boardType(); }
    // The page tips of later turns are shown only while the flag is set.
    void setLocalClearIsRealTimeData(bool realTime)
    {
        if (m_turnPageHandler)
            m_turnPageHandler->setRealTimeFlag(realTime ? 1 : 0);
    }
    // The entry replay of what the scene holds, with its progress bar.
    void startProcessEntryClassroom() { m_document.startEntryReplay(); }

    // Exports through the scene; each hides the selection while it renders
    // and answers false when the writer (or the PDF painter) failed.
    QImage getImageFromView(QColor background, QString caption, int minHeight) override
    {
        return m_export->imageFromView(background, caption, minHeight, font());
    }
    void savePngFile(QPixmap &pixmap) override { m_export->renderScene(pixmap); }
    bool savePngFile(const QString &path, QPixmap pixmap) override { return m_export->renderSceneToFile(path, pixmap); }
    bool savePngFile(const QString &path, QColor background, QStringList captions) override
    {
        return m_export->saveCroppedPng(path, background, captions);
    }
    // The whole scene over the skin picture turned by its angle; false
    // without a skin picture.
    bool savePngFileAndSkin(const QString &path) override;
    // The background is not used.
    bool savePdfFile(const QString &path, QColor) override { return m_export->savePdf(path, getValidScenePageNumber()); }
    void setPdfFileNameAndTime(const QString &name, double startSeconds, double endSeconds)
    {
        m_export->setPdfFileNameAndTime(name, startSeconds, endSeconds);
    }
    // The bands holding content stacked; with alsoPng the transparent
    // picture is written beside the file with the .png suffix.
    bool saveTeachingReportFile(const QString &path, QColor background, bool alsoPng)
    {
        return m_export->saveTeachingReport(path, background, alsoPng, sceneRect());
    }

    // Skins: the description's picture covers the whole board, turned by its
    // angle taken modulo 360 onto the header's quarter turns. Its address is
    // fetched only as the picture manager's address rule allows. The
    // controller encodes every command it sends with the board's own
    // geometry, which is the header's: neither flag changes the command.
    void skinInfoRequested(QJsonObject skinInfo, bool /*modifyEdb*/ = true, bool /*sendData*/ = true) override
    {
        m_skin.request(skinInfo, QPixmap(), getName());
    }
    void skinInfoRequested(QJsonObject skinInfo, QPixmap pix, bool /*modifyEdb*/ = true,
                           bool /*sendData*/ = true) override
    {
        m_skin.request(skinInfo, pix, getName());
    }
    QJsonObject getSkinInfo() const override { return m_skin.info(); }
    quint16 getSkinImageAngle() const override { return m_skin.angle(); }
    // ---- end painter interface ----

    // Stored or received command data replayed as the board's entry
    // content; empty data with reportLoaded reports the load at once.
    void setRemoteData(const QList<QByteArray> &data, bool reportLoaded, bool replayFlag)
    {
        if (BoardRemoteData::replay(m_scene, data, reportLoaded, replayFlag))
            emit finishLoadRemoteData(getName());
    }
    // Once this board received a block or its scene sent one, for the rest
    // of its life.
    bool getOnReceiveDataStatus() const { return m_remoteData.hasExchanged(m_scene); }

    // A straight line a host draws at screen points with the board's pen.
    void startDrawLine(QPoint point) override
    {
        m_hostLine.start(this, m_scene, globalToScene(point), getLineParam(), int(queryModifiers()));
    }
    void processDrawLine(QPoint point) override
    {
        m_hostLine.process(this, m_scene, globalToScene(point), int(queryModifiers()));
    }
    // A null point ends the line where it is.
    void finishDrawLine(QPoint point) override
    {
        const QPointF last = globalToScene(point);
        m_hostLine.finish(this, m_scene, point.isNull() ? nullptr : &last, int(queryModifiers()));
    }
    QPointF globalToScene(const QPoint &global) const { return mapToScene(viewport()->mapFromGlobal(global)); }
    // A radius in view pixels in scene units: the scene x of the view point
    // (r, r), as the window starts at scene x 0.
    double arcRadius(double radius) const { return mapToScene(QPoint(int(radius), int(radius))).x(); }
    // The centre in screen coordinates, the radius in view pixels.
    void startDrawArc(QPoint centre, double radius, double startAngle, double endAngle) override
    {
        m_hostLine.startArc(m_scene, globalToScene(centre), arcRadius(radius), startAngle, endAngle, getLineParam());
    }
    void processDrawArc(double endAngle) override { m_hostLine.processArc(m_scene, endAngle); }
    void finishDrawArc(double endAngle, bool toCircle, QPoint centre, double radius) override
    {
        m_hostLine.finishArc(m_scene, endAngle, toCircle, globalToScene(centre), arcRadius(radius));
    }
    // A shape of the kit's type code in the 200 x 200 square centred on the
    // view point.
    void createShape(int shapeType, int x, int y) override
    {
        BoardHostInserts::createShape(this, shapeType, mapToScene(QPoint(x, y)));
    }
    // The editor at a screen point, in the board's text style.
    void insertText(QPoint point) override { BoardHostInserts::openTextEditor(this, globalToScene(point)); }
    // At a screen point (the last flag is not used).
    void insertItemPixmap(const QPoint &point, const QPixmap &pixmap, const QSize &size, const QString &path, bool)
    {
        if (getHasAuthority())
            BoardHostInserts::insertPicture(this, globalToScene(point), pixmap, size, path, false);
    }
    // At a scene point.
    void insterItemPixSweepCodeUp(const QPoint &point, const QPixmap &pixmap, const QSize &size, const QString &path,
                                  bool)
    {
        if (getHasAuthority())
            BoardHostInserts::insertPicture(this, QPointF(point), pixmap, size, path, false);
    }
    // The picture as a thumbnail, at a screen point.
    void insertItemThumPixWithUrl(const QPoint &point, const QPixmap &pixmap, const QSize &size, const QString &path,
                                  bool)
    {
        BoardHostInserts::insertPicture(this, globalToScene(point), pixmap, size, path, true);
    }
    // A homework mark or emoji at a scene point.
    void insertEmojiItemPixmap(const QPoint &point, short emoji)
    {
        BoardHostInserts::insertMark(this, QPointF(point), emoji);
    }
    // Audio and video items down the visible area, from its first free point.
    void aVRequested(const QJsonArray &jsonArray) override { m_hostMedia.request(this, m_scene, jsonArray); }
    QPoint nextMediaPoint() const { return m_hostMedia.nextPoint(); }
    // Opens the board file on this board and renders it into a 1120 x 630
    // picture file.
    bool TransEdb2Picture(const QString &edbPath, const QString &picturePath)
    {
        return m_commands.renderBoardFile(edbPath, picturePath);
    }

public slots:
    // Applies another board's tool record: the mode is stored as it is (no
    // mode change runs), then its parameters are set.
    void setCurrentTool(const QByteArray &ba) override;
    // One received block; an empty one for this board starts it anew.
    void receiveData(const QString &path, const QByteArray &ba, bool isRealTimeData)
    {
        m_remoteData.receive(m_scene, path, ba, isRealTimeData);
    }
    // A sibling board's command, applied as if drawn here. Nothing in the
    // board connects sendIpcData to it: a host that does must trust the
    // other board, as no sender is checked.
    void receiveIpcData(const QString &name, const QByteArray &data) override
    {
        BoardRemoteData::receiveIpc(m_scene, name, data, getPageWidth(), double(getPageHeight()) * getPageNum());
    }
    void clearSelectedItems() override { m_commands.clearSelection(); }
    // Ends the current interactive operation.
    void clearOperation();
    // ---- content commands a host gives ----
    // Empties the board (announced to the other boards with send), back on
    // page 0 with nothing selected.
    void clearAll(bool isSendData = false);
    // Nothing in paint mode 0; only with authority is everything selected.
    void slotSelectAll();
    // With authority, unless a text is being edited.
    void slotDeleteSelected()
    {
        if (getHasAuthority() && !isEditingText())
            m_commands.deleteSelected();
    }
    // With authority, when undo and redo are offered.
    void slotUndo() override
    {
        if (canRedoOrUndo() && getHasAuthority())
            m_commands.undo();
    }
    void slotRedo() override
    {
        if (canRedoOrUndo() && getHasAuthority())
            m_commands.redo();
    }
    // With authority: the selection to the clipboard (also Ctrl+C), the
    // clipboard onto the board (Ctrl+V).
    void slotCopy()
    {
        if (getHasAuthority())
            m_commands.copySelection();
    }
    void slotPaste()
    {
        if (getHasAuthority())
            m_commands.paste();
    }
    void onFinshCopyCommandData() { m_commands.finishCopyCommandData(); }
    void onStartCopyPath() { m_commands.startCopyPath(); }
    // ---- end content commands ----
    // Does nothing on this board; a host's board may show the message.
    virtual void showMessage(QString message) { Q_UNUSED(message) }
    // Zoom in resize mode 1; in mode 0 the fit is redone.
    void setRatio(double ratio) override;
    void resetRatio() override;
    // A count below 1 or an empty page size is refused and logged.
    void changeTotalPageCount(int width, int height, int pageNum) override;
    void changePreviewTotalPageNum(int count) override;
    // A wheel notch down (next) or up at the board's centre.
    void gotoNextStep() override { wheelNotch(-120); }
    void gotoPrevStep() override { wheelNotch(120); }
    // By the window's height in pages.
    void turnToPrevPage() override { turnByWindows(-1.0); }
    void turnToNextPage() override { turnByWindows(1.0); }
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
    void pinScrollBars();
    // Pen, eraser and two-finger scale gestures on the viewport; a
    // horizontal swipe turns a page.
    void connectGestures();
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
    std::function<Qt::KeyboardModifiers()> m_modifierSource;
    EraserGestureProxy m_eraserProxy;
    std::unique_ptr<BoardPointerRoute> m_pointerRoute;
    std::unique_ptr<TwoFingerBoxSelect> m_twoFingerSelect;
    QPointer<TurnPageHandler> m_turnPageHandler;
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
    double m_behindPage = 0.0;
    bool m_syncTurnPage = false;
    MoleFileInfo m_fileInfo;
    bool m_inClassroom = true;
    bool m_inClassRoom = true;
    quint64 m_cpuCore = 4000;
    uchar m_screenIndex = 0;
    QString m_fontFilePath;
    QString m_fontType;
    // Without a scene until the constructor made one: they answer as for no
    // scene meanwhile.
    BoardDocument m_document;
    BoardSkin m_skin;
    BoardContentCommands m_commands;
    std::unique_ptr<BoardExport> m_export;
    BoardRealTimePicture m_realTimePicture;
    BoardLiveLayer m_liveLayer;
    bool m_display = true;
    // Set by the first paint; the picture stays null until then.
    bool m_paintedOnce = false;
};

} // namespace VyoPainterBase

Q_DECLARE_METATYPE(VyoPainterBase::PaintMode)

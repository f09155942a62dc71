/*
 * Declares the interface through which a host drives a board: requests go in through virtual
 * operations, and results and changes come back through signals. The base keeps only a little
 * state of its own, namely the settings map, the business type, the page-turn limits and two
 * flags. Its other setters discard their arguments, and the matching getters return constants. A
 * value set on the base therefore cannot be read back unless a subclass overrides both sides of
 * the pair.
 */
#pragma once

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/interface/MoleFileInfo.h"

#include <QColor>
#include <QGraphicsView>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPixmap>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

// These types live in the global namespace, so they must be declared before the namespace opens.
// Declarations are enough, since the class uses them only through pointers and references.
class BoardToolBase;
class BoardToolPen;
class PaintParam;
class VyoXGesturePoint;

namespace VyoPainterBase {

// The abstract drawing board a host programs against. Every operation has a
// default body, most of them doing nothing, so a board overrides only what it
// supports. The host library and the board library link against each other
// through this table: the virtual operations keep their order. Interface
// thread.
class VyoPainter : public QGraphicsView
{
    Q_OBJECT

public:
    // Only the parent is used; the board takes the rest.
    explicit VyoPainter(QWidget *parent = nullptr, double width = 0.0, double height = 0.0, int pageCount = 1,
                        BoardResizeMode resizeMode = BoardResizeFit, bool pinScroll = false,
                        unsigned char deviceCode = 0);
    ~VyoPainter() override;

    // The value stored under the key, else the fallback.
    virtual QVariant getSetting(const QString &key, const QVariant &fallback) const;
    // Shares its map with getSetting; a subclass that stores settings elsewhere must override
    // both, or reads will miss its writes. No signal announces a change.
    virtual void setSetting(const QString &key, const QVariant &value);
    // Page turns: the view clamps each into [min, max] pages and asks
    // canTurnPage before one that is not forced.
    virtual bool canTurnPage() const { return m_canTurnPage; }
    // getBusinessType is not virtual and reads the field set here, so an override must call this
    // body or the getter keeps the old value.
    virtual void setBusinessType(BusinessType type) { m_businessType = type; }
    virtual void setFileInfo(const MoleFileInfo &info, bool send);
    // The record is an output argument; the function itself returns no sign of success.
    virtual void getFileInfo(MoleFileInfo &info) const;
    virtual void setExtremePage(double page);
    virtual void setScreenIndex(uchar index);
    // Stays 0 whatever setScreenIndex was given, as the base does not store the index.
    virtual uchar getScreenIndex() const { return 0; }
    virtual void setAutosaveFile() {}
    virtual void setCustomStyleSheet(const QString &styleSheet);
    virtual int getModifiedCount() const { return 0; }
    // Fixed defaults for a board without text settings: red, as in TextParam, but a size of 1
    // rather than TextParam's 18.
    virtual QColor getTextColor() const { return Qt::red; }
    virtual int getTextSize() const { return 1; }
    virtual void setCanScroll(bool can);
    virtual bool isOnline() const { return false; }
    virtual void clearPptMoleCacheDir() {}
    virtual void clearPaths() {}
    virtual void clearNewBoardPptMole(bool all);
    virtual void loadLocalMoleData() {}
    virtual void loadPptCacheMoleData(const QString &folder);
    virtual QString createPptMoleDataDir(QString name);
    virtual void setHomeSoundRecodPlay(bool play);
    virtual void clearQuene() {}
    // Null where the board keeps no tool-bar state, so callers must check the pointer.
    virtual PaintParam *getPaintParam() const { return nullptr; }
    virtual void setEnableTwoFingerSelect(bool enable);
    virtual void drawGeometry(const VyoXGesturePoint &point);
    virtual QString functionTest(const QString &name, const QJsonObject &args);
    virtual bool hasOperate(const QPoint &point);
    virtual std::vector<int> getVisibleMenuItems() const { return {}; }
    virtual bool isShowMenu() const { return false; }
    virtual QRect getMenuItemsScreenRect() const { return QRect(); }
    // True by default, as isEdbOwner is: a board that restricts its user must override these,
    // because the base refuses nothing.
    virtual bool getHasAuthority() const { return true; }
    virtual void setViewRect(QRectF rect);
    virtual void setIsEdbEditorPreview(bool preview);
    virtual bool isEdbOwner() const { return true; }
    virtual QString getRecentPath() const { return QString(); }
    virtual void deleteAllPermanently(bool send);
    virtual QColor getBackgroundColor() const { return QColor(); }
    // Exports: false (a null picture) where the board cannot export.
    virtual bool savePngFileAndSkin(const QString &path);
    // Three overloads share this name. In C++ an override of one hides the others when called
    // through the subclass type, so a subclass should override all three or add a using
    // declaration.
    virtual void savePngFile(QPixmap &pixmap);
    virtual bool savePngFile(const QString &path, QPixmap pixmap);
    virtual bool savePngFile(const QString &path, QColor background, QStringList captions);
    virtual bool savePdfFile(const QString &path, QColor background);
    virtual QImage getImageFromView(QColor background, QString caption, int minHeight);
    virtual int getValidScenePageNumber() const { return 0; }
    virtual void changePreviewTotalPageNum(int count);
    virtual void clearWidget() {}
    // Reports BoardResizeFit even if the constructor or setResizeMode was given another mode.
    virtual BoardResizeMode getResizeMode() const { return BoardResizeFit; }
    virtual void setResizeMode(BoardResizeMode mode);
    virtual void resetRotateAngle(double angle);
    // A scale of 1.0 rather than 0 means a caller can divide by it even on a board that does not
    // scale.
    virtual double getXScale() const { return 1.0; }
    virtual double getYScale() const { return 1.0; }
    virtual void setWatchSize(QSizeF size);
    virtual bool isOperatorVisible() const { return false; }
    virtual void setOperatorVisible(bool visible);
    virtual bool isContentChanged() const { return false; }
    virtual bool isDataModifiedNotice() const { return false; }
    virtual void setDataModifiedNotice(bool notice);
    virtual bool hasPixmapItem() const { return false; }
    virtual void enableCtrlN(bool enable);
    virtual void setInClassroom(bool inClassroom);
    virtual bool isInClassroom() const { return false; }
    virtual Board::EdbSaveMode getEdbSaveMode() const { return Board::EdbSaveModeDefault; }
    virtual void setEdbSaveMode(Board::EdbSaveMode mode);
    virtual void updateCurrentPage() {}
    virtual void getBlackBoardEdbData(QByteArray &bytes, unsigned int what);
    virtual void showBlackBoardMessageTypeTips(uchar type);
    // The tool comes as a pointer to const, while getBoardToolNew returns one that is not; the
    // signature does not settle who owns either, so each board must define it.
    virtual void setBoardToolNew(const BoardToolBase *tool, bool send, bool *changed);
    // Null by default, like getBoardToolNew and getBoardToolNewSelected; check before reading a
    // tool's fields.
    virtual BoardToolPen *getCurrentDrawTool() const { return nullptr; }
    virtual void setCurrentDrawTool(BoardToolPen *tool);
    virtual BoardToolBase *getBoardToolNew() const { return nullptr; }
    virtual void setBoardUseType(BoardUseType type);
    virtual void setHomewrokIsTeacher(bool teacher);
    virtual BoardUseType getBoardUseType() const { return BoardUseTypeDefault; }
    virtual void setParentWidgetIsPdf(bool pdf);
    // Returns false even after setParentWidgetIsPdf(true) on the base; the scroll value below
    // behaves alike and stays 0.
    virtual bool getParentWidgetIsPdf() const { return false; }
    virtual void setParentWidgetScroolValue(int value);
    virtual int getParentWidgetScroolValue() const { return 0; }
    virtual bool isOnPinch() const { return false; }
    virtual void setEraserGestureProxy(QWidget *proxy);
    virtual void removeEraserGestureProxy() {}
    // Callable by name through the meta-object system, so a caller can ask this of a plain QObject
    // pointer. A rename would compile yet break such calls at run time.
    Q_INVOKABLE virtual bool isEditingText() const { return false; }
    virtual void setLineParam(const LineParam &param, bool updateDrawCursor);
    // A fresh LineParam on each call: a red solid trace line of width 1, whatever setLineParam was
    // given.
    virtual LineParam getLineParam() const { return LineParam(); }
    virtual Board::PaintMode getPaintMode() const { return Board::PaintModeNone; }
    virtual void setPaintMode(Board::PaintMode mode);
    // The two overloads differ by the leading key; this one passes a map with no key at all.
    virtual void setClassroomInfo(const QMap<QString, QVariant> &info);
    virtual void setClassroomInfo(const QString &key, const QMap<QString, QVariant> &info);
    virtual QByteArray getCurrentToolData() const { return QByteArray(); }

    // Slots, in their places among the operations: the table keeps its order.
    Q_SLOT virtual void setCurrentTool(const QByteArray &ba);
    // Takes the same arguments as the signal sendIpcData, so the signal of one board can be
    // connected directly to this slot on another.
    Q_SLOT virtual void receiveIpcData(const QString &path, const QByteArray &ba);
    Q_SLOT virtual void setRatio(double ratio);
    Q_SLOT virtual void resetRatio() {}
    Q_SLOT virtual void slotSwitchSelectAndViewMode() {}
    Q_SLOT virtual void slotUndo() {}
    Q_SLOT virtual void slotRedo() {}
    Q_SLOT virtual void slotLayerUp() {}
    Q_SLOT virtual void slotLayerDown() {}
    Q_SLOT virtual void slotLayerTop() {}
    Q_SLOT virtual void slotLayerBottom() {}
    // Zero even when the constructor was given a page count, because the base keeps none. Callers
    // must not divide by it, nor by the page width and height below, without a check.
    Q_SLOT virtual int getPageNum() const { return 0; }
    Q_SLOT virtual int getPageWidth() const { return 0; }
    Q_SLOT virtual int getPageHeight() const { return 0; }
    // C++ takes default arguments from the static type of the call, not from the override that
    // runs. An override should repeat the same defaults, or a call through VyoPainter and one
    // through the subclass would send different flags.
    Q_SLOT virtual void turnToPage(double pageIndex, bool isSend = true, bool ignoreAuthrity = false);
    Q_SLOT virtual void changeTotalPageCount(int width, int height, int pageNum);
    Q_SLOT virtual void gotoNextStep() {}
    Q_SLOT virtual void gotoPrevStep() {}
    Q_SLOT virtual void resetVisibleRect() {}
    Q_SLOT virtual void slotKnobLeft() {}
    Q_SLOT virtual void slotKnobRight() {}
    Q_SLOT virtual void cancelSelectedData() {}
    Q_SLOT virtual void cutPictureRequested(bool hasHideButton = false);
    Q_SLOT virtual void cancelPictureRequested() {}
    Q_SLOT virtual void clearRequested() {}
    Q_SLOT virtual void deleteRequested() {}
    Q_SLOT virtual void skinInfoRequested(QJsonObject skinInfo, bool modifyEdb = true, bool sendData = true);
    // Differs from the overload above by taking the picture itself along with its description.
    Q_SLOT virtual void skinInfoRequested(QJsonObject skinInfo, QPixmap pix, bool modifyEdb = true, bool sendData = true);
    Q_SLOT virtual QPixmap getSkinOriginImage() const { return QPixmap(); }
    Q_SLOT virtual quint16 getSkinImageAngle() const { return 0; }
    Q_SLOT virtual quint16 getSkinImageAngle(QByteArray &doc) const;
    Q_SLOT virtual QJsonObject getSkinInfo() const { return QJsonObject(); }
    Q_SLOT virtual void aVRequested(const QJsonArray &jsonArray);
    Q_SLOT virtual bool imageRequested(QString filename, bool emitSignal = true);
    // The pointer form may be given null, which an override has to handle; the reference forms
    // below cannot.
    Q_SLOT virtual bool imageRequested(QPixmap *pixmap, bool emitSignal = true, QString url = QString(),
                                bool isFullUrl = false);
    // The point has no default value, so a call with a pixmap alone picks the next overload. As a
    // non-const reference it needs a variable, which an override may change.
    Q_SLOT virtual bool imageRequested(QPixmap &pixmap, QPointF &point, double virtualScale = 1.0, QString url = QString(),
                                bool isFullUrl = false);
    Q_SLOT virtual bool imageRequested(QPixmap &pixmap, PixmapSource source = PixmapSourceLocal, QString url = QString(),
                                bool isFullUrl = false);
    // Takes several pictures as pairs of string and size; unlike the single-picture forms it has
    // no flag for signals and no URL.
    Q_SLOT virtual bool imageRequested(const std::vector<std::pair<QString, QSize>> &images);
    Q_SLOT virtual bool imageCameraRequested(QPixmap &pixmap, bool emitSignal = true);
    Q_SLOT virtual void emojiRequested(short code);
    Q_SLOT virtual void showInsertImageDialog() {}
    Q_SLOT virtual void showImageAboveMaxImagePixelLimitDialog() {}
    Q_SLOT virtual void showCopyItemMaxCountLimitDiaLog() {}
    Q_SLOT virtual void showLoadDialog() {}
    Q_SLOT virtual void loadEdbRequested(QString fileKey, QString fileUrl, QString edbName, bool canDownload = true);
    // Told apart from the overload above by its numeric first argument; its last flag concerns
    // clearing the content, not downloading.
    Q_SLOT virtual void loadEdbRequested(quint64 ownerId, QString fileUrl, bool isClearContent = true);
    Q_SLOT virtual void turnToPrevPage() {}
    Q_SLOT virtual void turnToNextPage() {}
    Q_SLOT virtual void turnToPageRequested(double pageIndex);
    Q_SLOT virtual double getCurrentPageIndex() const { return 0.0; }
    Q_SLOT virtual double getCurrentTargetPageIndex() const { return 0.0; }
    // Not const, unlike getCurrentPageIndex, so it cannot be called on a const board.
    Q_SLOT virtual double currentPageIndexRequested() { return 0.0; }
    Q_SLOT virtual void setPainterEnable(bool value);
    Q_SLOT virtual void autosaveEdb(bool async = true);
    Q_SLOT virtual void loadAutosavedEdb() {}
    Q_SLOT virtual void onOpenImageFiles(const QStringList &fileList);
    Q_SLOT virtual void onOpenEdbAccept(const QString &fileName);
    Q_SLOT virtual void stopGrabImage() {}

    virtual bool isDownloadingPixmap() const { return false; }
    // Width 1 and red agree with the LineParam that getLineParam returns; an override of one
    // should keep them in step.
    virtual int getCurrentLineWidth() const { return 1; }
    virtual QColor getCurrentLineColor() const { return Qt::red; }
    virtual void setLineParameter(int width, QColor color);
    virtual void createShape(int type, int width, int height);
    virtual void startDrawLine(QPoint point);
    virtual void processDrawLine(QPoint point);
    virtual void finishDrawLine(QPoint point);
    // The start angle is passed only here and processDrawArc brings just a span, so a board must
    // remember centre, radius and start angle between the calls.
    virtual void startDrawArc(QPoint centre, double radius, double startAngle, double spanAngle);
    virtual void processDrawArc(double spanAngle);
    // Centre and radius are passed again and may differ from those given at the start, so a board
    // has to decide which pair counts.
    virtual void finishDrawArc(double spanAngle, bool send, QPoint centre, double radius);
    virtual void clearSelectedItems() {}
    virtual void setShowMenuWhenInsertText(bool show);
    virtual void insertText(QPoint point);
    virtual void setVisibleSceneRect(const QRectF &rect, bool valid);
    // True even after initContent or setPainterContent, since the base drops the bytes it is
    // given.
    virtual bool isEmpty() const { return true; }
    virtual void pausePlayingAudio() {}
    virtual QJsonArray getAudioData() const { return QJsonArray(); }
    virtual QJsonArray getVedioData() const { return QJsonArray(); }
    virtual void setCanDeleteHomeworkGradeIcon(bool can);
    // The four counts keep their values where the board grades nothing.
    virtual void getHomeworkGrade(int &good, int &bad, int &right, int &wrong);
    virtual void answerHomeworkFileInfo(const QJsonObject &info, bool ok);
    virtual int getCountPixmapTask() const { return 0; }
    virtual void finishOperate(quint64 operateId);
    virtual bool isShowClearPromt() const { return false; }
    virtual void setIsOnline(bool online);
    virtual void setIsSupportUnlock(bool support);
    virtual bool isDataChanged() const { return false; }
    virtual void setIsDataChanged(bool changed);
    virtual void initName(const QString &name, BoardType type, bool unused);
    virtual QString getName() const { return QString(); }
    virtual void setSceneName(const QString &name);
    // The base registers nothing and answers -1, not 0, so a caller must not take 0 as the default
    // reply.
    virtual int unRegMoleCallback() { return -1; }
    virtual void getPainterContent(QByteArray &bytes);
    // The non-const reference needs a named buffer, not a temporary, and an override may alter it;
    // keep a copy if the bytes are needed later.
    virtual void setPainterContent(QByteArray &bytes, bool send);
    virtual void initContent(QByteArray &bytes);
    virtual void clearLocalContent() {}
    virtual void clearRemoteData() {}
    virtual void clearRemoteCacheData() {}
    virtual void loadRemoteData(bool all);
    virtual void regRemoteData(const QString &name);
    virtual void stopRecvData() {}
    // True lets a host close at once; a board with work to finish must override it.
    virtual bool canClose() const { return true; }
    virtual void disableTabletPenRightButton() {}
    virtual bool isImageOverSize(double scale, unsigned int pixels);
    virtual bool save(QString path, QByteArray bytes);
    // A literal 0 as second argument selects this overload, because an integer conversion ranks
    // above building a QByteArray.
    virtual bool save(QString path, unsigned int what);
    virtual void setIsShowModal(bool modal);
    virtual BoardToolBase *getBoardToolNewSelected() const { return nullptr; }
    virtual void openFile(QString path, bool send);
    // The board calls these when it refuses a further picture, grade stamp,
    // audio or video item; a host that wants a message overrides them.
    virtual void warningPixmapTask() {}
    virtual void warningTaskGrade() {}
    virtual void warningAudio() {}
    virtual void warningVedio() {}
    virtual void setStopSaveEdb(bool stop);

    // The accessors from here on are not virtual, so they take no place in the ordered table. The
    // flag set here reaches callers through the virtual canTurnPage; an override that ignores it
    // makes this setter ineffective.
    void setCanTurnPage(bool can) { m_canTurnPage = can; }
    // Both bounds are set in one call, so a reader on the same thread does not see a new minimum
    // with an old maximum.
    void setTurnPageRange(double min, double max);
    double getMinTurnPage() const { return m_minTurnPage; }
    double getMaxTurnPage() const { return m_maxTurnPage; }
    BusinessType getBusinessType() const { return m_businessType; }
    void setExpansionScreen(bool expansion) { m_expansionScreen = expansion; }
    bool getExpansionScreen() const { return m_expansionScreen; }

signals:
    // Path and bytes travel together, matching the parameters of receiveIpcData.
    void sendIpcData(const QString &path, const QByteArray &ba);
    // Has the same signature as setCurrentTool, so one board's tool change can be connected
    // straight to another board.
    void sendCurrentToolData(const QByteArray &ba);
    void finishLoadRemoteData(const QString &name);
    void statusChanged(bool online);
    void dataModified(int itemCount);
    // The view's scale changed.
    void matrixChanged();
    // A page turn started; the value is the page it ends on.
    void currentPageChanged(double page);
    // A page turn sent as a command, in the shared page numbering.
    void currentPainterPageChange(double page);
    void loadEdbFinished();
    // A board file that could not be read whole (refused, or read in part);
    // it is kept aside before a save replaces it.
    void loadEdbRefused(const QString &path);
    void pinchTriggerdOnPixmap(bool flag);
    // The default argument lets this signal also be connected to slots that take no parameter.
    void boardToolNewChanged(bool penPressed = false);
    void redoStatusChanged(bool canRedo);
    void finishDownloadPixmap();
    void finishToolDrawing();
    void homeworkGradeChange();
    // Each of the four counts has its own signal, in the order of getHomeworkGrade's arguments; a
    // host that shows all four must connect to each.
    void homeworkGradeChangeGood(int count);
    void homeworkGradeChangeBad(int count);
    void homeworkGradeChangeRight(int count);
    void homeworkGradeChangeWrong(int count);
    void requestHomeworkFile(QString fileID);
    void cutPictureFinished();
    void cutPictureCanceled();
    void resetPencilBox();
    void signalActived();
    void uploadToCloudAndOpen(QString fileName);
    void openDesktopSharing();
    void loadCachePptMoleDataFinish(bool resulst);
    void clickOnItemShowTips(int type);

private:
    // Held in memory for this object only; the base neither loads nor saves it.
    QMap<QString, QVariant> m_settings;
    BusinessType m_businessType = BusinessTypeDefault;
    // Until setTurnPageRange is called the range is 0.0 to 1.0, so a requested page of 3.5 would
    // be clamped to 1.0.
    double m_minTurnPage = 0.0;
    double m_maxTurnPage = 1.0;
    // Turning is allowed until the host calls setCanTurnPage(false).
    bool m_canTurnPage = true;
    bool m_expansionScreen = false;
};

} // namespace VyoPainterBase

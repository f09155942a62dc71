/*
 * Supplies the out-of-line default bodies of the board interface. Actions do nothing, and queries
 * answer false, zero or a null object, so a host can call any operation on a board that does not
 * support it. Only the settings and turn-range functions at the end touch the object's own fields.
 * No body here emits a signal: a host that waits for loadEdbFinished after loadEdbRequested gets
 * none unless a subclass overrides the request.
 */
#include "VyoPainter.h"

namespace VyoPainterBase {

// The size, page count, resize mode, scroll pin and device code are discarded here; a subclass
// that needs them must keep them in its own constructor.
VyoPainter::VyoPainter(QWidget *parent, double, double, int, BoardResizeMode, bool, unsigned char)
    : QGraphicsView(parent)
{
}

VyoPainter::~VyoPainter() = default;

void VyoPainter::setFileInfo(const MoleFileInfo &, bool) {}

// The record stays as the caller passed it. A freshly made one therefore still has valid false,
// which tells the caller that nothing was filled in.
void VyoPainter::getFileInfo(MoleFileInfo &) const {}

void VyoPainter::setExtremePage(double) {}

void VyoPainter::setScreenIndex(uchar) {}

void VyoPainter::setCustomStyleSheet(const QString &) {}

void VyoPainter::setCanScroll(bool) {}

void VyoPainter::clearNewBoardPptMole(bool) {}

void VyoPainter::loadPptCacheMoleData(const QString &) {}

QString VyoPainter::createPptMoleDataDir(QString)
{
    // A null string is also empty, so callers should test isEmpty() before building a path from
    // it.
    return QString();
}

void VyoPainter::setHomeSoundRecodPlay(bool) {}

void VyoPainter::setEnableTwoFingerSelect(bool) {}

void VyoPainter::drawGeometry(const VyoXGesturePoint &) {}

QString VyoPainter::functionTest(const QString &, const QJsonObject &)
{
    return QString();
}

bool VyoPainter::hasOperate(const QPoint &)
{
    return false;
}

void VyoPainter::setViewRect(QRectF) {}

void VyoPainter::setIsEdbEditorPreview(bool) {}

void VyoPainter::deleteAllPermanently(bool) {}

bool VyoPainter::savePngFileAndSkin(const QString &)
{
    return false;
}

// Returns no status and leaves the pixmap as it was; passing a null pixmap lets the caller tell
// afterwards that nothing was drawn.
void VyoPainter::savePngFile(QPixmap &) {}

bool VyoPainter::savePngFile(const QString &, QPixmap)
{
    return false;
}

bool VyoPainter::savePngFile(const QString &, QColor, QStringList)
{
    return false;
}

bool VyoPainter::savePdfFile(const QString &, QColor)
{
    return false;
}

QImage VyoPainter::getImageFromView(QColor, QString, int)
{
    return QImage();
}

void VyoPainter::changePreviewTotalPageNum(int) {}

void VyoPainter::setResizeMode(BoardResizeMode) {}

void VyoPainter::resetRotateAngle(double) {}

void VyoPainter::setWatchSize(QSizeF) {}

void VyoPainter::setOperatorVisible(bool) {}

void VyoPainter::setDataModifiedNotice(bool) {}

void VyoPainter::enableCtrlN(bool) {}

void VyoPainter::setInClassroom(bool) {}

void VyoPainter::setEdbSaveMode(Board::EdbSaveMode) {}

void VyoPainter::getBlackBoardEdbData(QByteArray &, unsigned int) {}

void VyoPainter::showBlackBoardMessageTypeTips(uchar) {}

// The changed flag is not written, so the caller must initialise it before the call.
void VyoPainter::setBoardToolNew(const BoardToolBase *, bool, bool *) {}

void VyoPainter::setCurrentDrawTool(BoardToolPen *) {}

void VyoPainter::setBoardUseType(BoardUseType) {}

void VyoPainter::setHomewrokIsTeacher(bool) {}

void VyoPainter::setParentWidgetIsPdf(bool) {}

void VyoPainter::setParentWidgetScroolValue(int) {}

void VyoPainter::setEraserGestureProxy(QWidget *) {}

void VyoPainter::setLineParam(const LineParam &, bool) {}

void VyoPainter::setPaintMode(Board::PaintMode) {}

void VyoPainter::setClassroomInfo(const QMap<QString, QVariant> &) {}

void VyoPainter::setClassroomInfo(const QString &, const QMap<QString, QVariant> &) {}

void VyoPainter::setCurrentTool(const QByteArray &) {}

void VyoPainter::receiveIpcData(const QString &, const QByteArray &) {}

void VyoPainter::setRatio(double) {}

void VyoPainter::turnToPage(double, bool, bool) {}

void VyoPainter::changeTotalPageCount(int, int, int) {}

void VyoPainter::cutPictureRequested(bool) {}

void VyoPainter::skinInfoRequested(QJsonObject, bool, bool) {}

void VyoPainter::skinInfoRequested(QJsonObject, QPixmap, bool, bool) {}

quint16 VyoPainter::getSkinImageAngle(QByteArray &) const
{
    return 0;
}

void VyoPainter::aVRequested(const QJsonArray &) {}

bool VyoPainter::imageRequested(QString, bool)
{
    return false;
}

bool VyoPainter::imageRequested(QPixmap *, bool, QString, bool)
{
    return false;
}

// Pixmap and point are references an override may modify; here both keep their values.
bool VyoPainter::imageRequested(QPixmap &, QPointF &, double, QString, bool)
{
    return false;
}

bool VyoPainter::imageRequested(QPixmap &, PixmapSource, QString, bool)
{
    return false;
}

bool VyoPainter::imageRequested(const std::vector<std::pair<QString, QSize>> &)
{
    return false;
}

bool VyoPainter::imageCameraRequested(QPixmap &, bool)
{
    return false;
}

void VyoPainter::emojiRequested(short) {}

void VyoPainter::loadEdbRequested(QString, QString, QString, bool) {}

void VyoPainter::loadEdbRequested(quint64, QString, bool) {}

void VyoPainter::turnToPageRequested(double) {}

void VyoPainter::setPainterEnable(bool) {}

void VyoPainter::autosaveEdb(bool) {}

void VyoPainter::onOpenImageFiles(const QStringList &) {}

void VyoPainter::onOpenEdbAccept(const QString &) {}

void VyoPainter::setLineParameter(int, QColor) {}

void VyoPainter::createShape(int, int, int) {}

void VyoPainter::startDrawLine(QPoint) {}

void VyoPainter::processDrawLine(QPoint) {}

void VyoPainter::finishDrawLine(QPoint) {}

void VyoPainter::startDrawArc(QPoint, double, double, double) {}

void VyoPainter::processDrawArc(double) {}

void VyoPainter::finishDrawArc(double, bool, QPoint, double) {}

void VyoPainter::setShowMenuWhenInsertText(bool) {}

void VyoPainter::insertText(QPoint) {}

void VyoPainter::setVisibleSceneRect(const QRectF &, bool) {}

void VyoPainter::setCanDeleteHomeworkGradeIcon(bool) {}

void VyoPainter::getHomeworkGrade(int &, int &, int &, int &) {}

void VyoPainter::answerHomeworkFileInfo(const QJsonObject &, bool) {}

void VyoPainter::finishOperate(quint64) {}

void VyoPainter::setIsOnline(bool) {}

void VyoPainter::setIsSupportUnlock(bool) {}

void VyoPainter::setIsDataChanged(bool) {}

void VyoPainter::initName(const QString &, BoardType, bool) {}

void VyoPainter::setSceneName(const QString &) {}

// The buffer is neither filled nor cleared. A caller that reuses one would take its old bytes for
// the board's content, so pass an empty one.
void VyoPainter::getPainterContent(QByteArray &) {}

void VyoPainter::setPainterContent(QByteArray &, bool) {}

void VyoPainter::initContent(QByteArray &) {}

void VyoPainter::loadRemoteData(bool) {}

void VyoPainter::regRemoteData(const QString &) {}

// False lets every picture through, so a size limit exists only where a subclass overrides this.
bool VyoPainter::isImageOverSize(double, unsigned int)
{
    return false;
}

bool VyoPainter::save(QString, QByteArray)
{
    return false;
}

bool VyoPainter::save(QString, unsigned int)
{
    return false;
}

void VyoPainter::setIsShowModal(bool) {}

void VyoPainter::openFile(QString, bool) {}

void VyoPainter::setStopSaveEdb(bool) {}
QVariant VyoPainter::getSetting(const QString &key, const QVariant &fallback) const
{
    // The fallback is used only when the key is absent. A key stored with an invalid QVariant
    // returns that invalid value instead.
    return m_settings.value(key, fallback);
}

void VyoPainter::setSetting(const QString &key, const QVariant &value)
{
    // A second call with the same key replaces the first value.
    m_settings.insert(key, value);
}

void VyoPainter::setTurnPageRange(double min, double max)
{
    // The bounds are stored as given, without reordering, and a turn already made is not
    // corrected. Pass min no greater than max, or the range holds no page.
    m_minTurnPage = min;
    m_maxTurnPage = max;
}

} // namespace VyoPainterBase

#include "VyoGraphicsViewBase.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandFileInfo.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/VyoInterfaceMngr.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QFile>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>
#include <QtDebug>

namespace VyoPainterBase {

VyoGraphicsViewBase::VyoGraphicsViewBase(QWidget *parent, double width, double height, int pageCount,
                                         int resizeMode, bool pinScroll, unsigned char deviceCode)
    : VyoPainter(parent)
    , m_pageWidth(width)
    , m_pageHeight(height)
    , m_pageCount(pageCount)
    , m_resizeMode(resizeMode)
    , m_deviceCode(deviceCode)
    , m_interfaceMngr(new VyoInterfaceMngr)
{
    Q_UNUSED(pinScroll)
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSceneRect(0, 0, width, height);
    m_scene = new VyoGraphicsScene(QRectF(), this, width, height, pageCount);
    setScene(m_scene);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_viewControl = new VyoViewControl(m_scene, this, m_scene->getController());
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
}

VyoGraphicsViewBase::~VyoGraphicsViewBase()
{
    delete m_scene.data();
    delete m_interfaceMngr.data();
    delete m_progressBar.data();
    delete m_viewControl.data();
}

void VyoGraphicsViewBase::setAuthority(bool authority)
{
    qInfo() << "black baord current auth" << authority << getName();
    m_hasAuthority = authority;
    if (!authority) {
        viewport()->unsetCursor();
        if (!m_isLeader && m_viewControl)
            m_viewControl->clearSelection();
    }
    setCanTurnPage(authority);
}

void VyoGraphicsViewBase::setIsLeader(bool leader)
{
    m_isLeader = leader;
    if (m_viewControl)
        m_viewControl->setIsLeader(leader);
}

void VyoGraphicsViewBase::setFileInfo(const MoleFileInfo &info, bool send)
{
    const QPointer<VyoController> controller = m_scene ? m_scene->getController() : nullptr;
    if (send && controller) {
        auto command = std::dynamic_pointer_cast<CommandFileInfo>(
            CommandBase::createCommand(getName(), CommandTypeFileInfo, controller->createCommandId()));
        command->setFileInfo(info);
        controller->handleLocalCommand(command);
    }
    m_fileInfo = info;
}

void VyoGraphicsViewBase::setIsOnline(bool online)
{
    if (m_scene)
        m_scene->setOnline(online);
}

bool VyoGraphicsViewBase::isOnline() const
{
    return m_scene && m_scene->isOnline();
}

bool VyoGraphicsViewBase::isEmptyData() const
{
    const QPointer<VyoDataMngr> dataMngr = m_scene ? m_scene->getDataMngr() : nullptr;
    return !dataMngr || dataMngr->getBlackBoardItemCount() == 0;
}

void VyoGraphicsViewBase::createProgressBar()
{
    if (!m_progressBar) {
        m_progressBar = new QProgressBar(this);
        QFile style(QStringLiteral(":/images/loadedb.qss"));
        if (style.open(QIODevice::ReadOnly))
            m_progressBar->setStyleSheet(QString::fromUtf8(style.readAll()));
        m_progressBar->setRange(0, 100);
        m_progressBar->hide();
    }
    setProgressBarGeometry();
}

QProgressBar *VyoGraphicsViewBase::getProgressBar() const
{
    return m_progressBar.data();
}

void VyoGraphicsViewBase::setProgressBarGeometry()
{
    if (!m_progressBar)
        return;
    const QPoint centre = rect().center();
    m_progressBar->setFixedSize(320, 18);
    m_progressBar->setGeometry(centre.x() - 160, centre.y() - 9, 320, 18);
}

QString VyoGraphicsViewBase::getName() const
{
    return m_scene ? m_scene->getName() : QString();
}

void VyoGraphicsViewBase::initName(const QString &name, int boardType, bool unused)
{
    Q_UNUSED(unused)
    if (m_scene)
        m_scene->setName(name, boardType);
}

int VyoGraphicsViewBase::getValidScenePageNumber() const
{
    const QRectF strip = sceneRect();
    double bottom = strip.bottom();
    if (m_scene && m_scene->getDataMngr()) {
        const QRectF items = m_scene->getDataMngr()->itemsBoundingRect();
        if (!items.isNull())
            bottom = qMin(items.bottom(), strip.bottom());
    }
    int height = int(bottom - strip.top());
    const int pageHeight = getPageHeight();
    if (height < pageHeight)
        height = pageHeight;
    const int count = getPageNum();
    const int total = pageHeight * count;
    if (total == 0)
        return 0;
    const int scaled = height * count;
    return scaled / total + (scaled % total ? 1 : 0);
}

void VyoGraphicsViewBase::showNickName(const VyoXUuid &id, const QPoint &point)
{
    Q_UNUSED(id)
    Q_UNUSED(point)
}

void VyoGraphicsViewBase::hideNickName(const VyoXUuid &id)
{
    Q_UNUSED(id)
}

void VyoGraphicsViewBase::setEraserIconSvg(const QString &idleFile, const QString &activeFile)
{
    if (m_scene && m_scene->getController())
        m_scene->getController()->setEraserIconSvg(idleFile, activeFile);
}

double VyoGraphicsViewBase::getDpi()
{
    if (m_dpiMeasured)
        return m_dpi;
    m_dpiMeasured = true;
    const QWidget *top = window();
    const QScreen *screen = top && top->windowHandle() ? top->windowHandle()->screen() : nullptr;
    if (screen)
        m_dpi = screen->logicalDotsPerInchX() / 96.0;
    return m_dpi;
}

QMap<QString, QVariant> VyoGraphicsViewBase::getBezierConfig(bool pressure) const
{
    const VYOBezierConfig config = createBezierConfig(1, pressure, 0);
    return {
        {QStringLiteral("enableEndPointFix"), config.enableEndPointFix},
        {QStringLiteral("headPointNumber"), config.headPointNumber},
        {QStringLiteral("tipPointNumber"), config.tipPointNumber},
        {QStringLiteral("tipFirstHalfScale"), config.tipFirstHalfScale},
        {QStringLiteral("secondHalfSacle"), config.secondHalfSacle},
        {QStringLiteral("minPenWidthScale"), config.minPenWidthScale},
        {QStringLiteral("maxPenWidthScale"), config.maxPenWidthScale},
        {QStringLiteral("pressureWeight"), config.pressureWeight},
        {QStringLiteral("speedWeight"), config.speedWeight},
        {QStringLiteral("firstPointScale"), config.firstPointScale},
        {QStringLiteral("changeScaleRange"), config.changeScaleRange},
        {QStringLiteral("changeScaleLimit"), config.changeScaleLimit},
        {QStringLiteral("speedMaxDistance"), config.speedMaxDistance},
    };
}

VYOBezierConfig VyoGraphicsViewBase::localConfigToconfig(bool pressure) const
{
    const QMap<QString, QVariant> map = getBezierConfig(pressure);
    auto real = [&](const char *key) { return double(map.value(QLatin1String(key)).toFloat()); };
    VYOBezierConfig config = defaultBezierConfig();
    config.enableEndPointFix = map.value(QStringLiteral("enableEndPointFix")) == QVariant(1);
    config.headPointNumber = map.value(QStringLiteral("headPointNumber")).toUInt();
    config.tipPointNumber = map.value(QStringLiteral("tipPointNumber")).toUInt();
    config.tipFirstHalfScale = real("tipFirstHalfScale");
    config.secondHalfSacle = real("secondHalfSacle");
    config.minPenWidthScale = real("minPenWidthScale");
    config.maxPenWidthScale = real("maxPenWidthScale");
    config.pressureWeight = real("pressureWeight");
    config.speedWeight = real("speedWeight");
    config.firstPointScale = real("firstPointScale");
    config.speedMaxDistance = real("speedMaxDistance");
    config.changeScaleRange = real("changeScaleRange");
    config.changeScaleLimit = real("changeScaleLimit");
    config.reservedWidth = -1.0;
    config.boardWidth = 1280.0;
    return config;
}

void VyoGraphicsViewBase::setInterfaceMngr(VyoInterfaceMngr *manager)
{
    // The manager held already stays: deleting it first would leave the
    // board holding a freed one.
    if (!manager || manager == m_interfaceMngr)
        return;
    delete m_interfaceMngr.data();
    m_interfaceMngr = manager;
}

QRectF VyoGraphicsViewBase::getVisibleSceneRect() const
{
    return mapToScene(viewport()->rect()).boundingRect();
}

bool VyoGraphicsViewBase::isDownloadingPixmap() const
{
    const QPointer<VyoDataMngr> dataMngr = m_scene ? m_scene->getDataMngr() : QPointer<VyoDataMngr>();
    return dataMngr && dataMngr->getPixmapMngr()->isDownloading();
}

void VyoGraphicsViewBase::setCosDownloadDomain(const QMap<QString, QString> &domains)
{
    if (const QPointer<VyoDataMngr> dataMngr = m_scene ? m_scene->getDataMngr() : QPointer<VyoDataMngr>())
        dataMngr->getPixmapMngr()->setCosDownloadDomain(domains);
}

} // namespace VyoPainterBase

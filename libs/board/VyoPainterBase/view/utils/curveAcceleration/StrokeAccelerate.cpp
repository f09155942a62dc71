/*
 * Joins one board to the shared acceleration manager. Building a bridge registers the host there
 * and destroying it unregisters. In between, applyKtcAccelerate() passes on the host's settings as
 * they stand at that moment, and notifyEraseStatus() passes on an erase state. Host and manager
 * are held through QPointer, so the first call does nothing once either is deleted, the second
 * once the manager is.
 */
#include "StrokeAccelerate.h"

#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoStrokeAccelerate.h"
#include "VyoPainterBase/view/utils/curveAcceleration/AccelerateManager.h"

#include <QDebug>

namespace VyoPainterBase {

namespace {

// The display maker's libraries come as Windows builds only; they are never
// looked for, and the log says so once.
void noteMakerLibraryAbsent()
{
    // A function-local static is initialised once per process, so the lambda logs for the first
    // bridge and later ones skip it.
    static const bool noted = [] {
        qDebug() << "[HiteVisionDebug]is support stroke accelerate :" << false
                 << "(the display maker's library has no build for this system)";
        return true;
    }();
    Q_UNUSED(noted)
}

} // namespace

StrokeAccelerate::StrokeAccelerate(VyoStrokeAccelerate *host, AccelerateManager *manager)
    : m_host(host)
    , m_manager(manager ? manager : AccelerateManager::getInstance())
{
    noteMakerLibraryAbsent();
    m_manager->addBridge(host);
}

StrokeAccelerate::~StrokeAccelerate()
{
    // The QPointer is null if the manager was deleted first; there is then nothing to unregister
    // from.
    if (m_manager)
        m_manager->removeBridge();
}

StrokeAccelerate *StrokeAccelerate::create(const QPointer<VyoInterfaceMngr> &services, QObject *owner)
{
    VyoStrokeAccelerate *host = services ? services->getStrokeAccelerate() : nullptr;
    if (!host)
        return nullptr;
    auto *bridge = new StrokeAccelerate(host);
    bridge->setParent(owner);
    return bridge;
}

void StrokeAccelerate::applyHiteVisionSDKAccelerate(const QPoint &globalStart)
{
    Q_UNUSED(globalStart)
}

void StrokeAccelerate::revertAccelerate() {}

void StrokeAccelerate::applyKtcAccelerate(bool enable)
{
    if (!m_host || !m_manager)
        return;
    const QRect desk = m_host->getDeskRect();
    const QRect accelerate = m_host->getAccelerateRect();
    const QRect exclude = m_host->getExcludeRect();
    const QRgb colour = m_host->getLineColor().rgba();
    const bool newRenderLine = m_host->isAcceSupportNewRenderLine();
    // Line style 0 is sent as pen style 1, any other style as 2.
    const quint8 penStyle = m_host->getLineStyle() == 0 ? 1 : 2;
    m_manager->setStrokeAccelerate(m_host);
    // The colour's own alpha is not read: a fixed 255 goes ahead of red, green and blue.
    m_manager->startAccelerate(newRenderLine, enable, quint16(desk.width()), quint16(desk.height()),
                               accelerate.topLeft(), accelerate.bottomRight(), exclude.topLeft(),
                               exclude.bottomRight(), quint8(m_host->getLineWidth()), 255, quint8(qRed(colour)),
                               quint8(qGreen(colour)), quint8(qBlue(colour)), penStyle);
}

void StrokeAccelerate::notifyEraseStatus(bool erasing, bool clearing)
{
    if (!m_manager)
        return;
    m_manager->notifyMiscStatus(clearing ? MiscCleared : erasing ? MiscErasing : MiscNotErasing);
}

} // namespace VyoPainterBase

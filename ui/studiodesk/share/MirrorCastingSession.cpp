/*
 * Owns the window's private mirror sources and its network worker, and connects them to the window
 * by slot name. The window starts the network part once and asks for each source when it needs it;
 * repeated requests change nothing. Receivers are shared with the mirrors in the areas, so the
 * teardown consults the counts of mirrorDataManager before releasing one.
 */
#include "MirrorCastingSession.h"

#include "studiodesk/BridgeConnector.h"
#include "VyoUtils.h"
#include "capture/CMirrorAndroid.h"
#include "capture/CMirrorApple.h"
#include "feedbackTipWidget.h"
#include "studiodesk/share/workForCheckNetwork.h"

#include <QColor>
#include <QDebug>
#include <QThread>
#include <QWidget>

namespace {

// The window's own sources never show in an area.
const int kOwnSceneId = 100;
// Both of the window's sources are created with this same pair of ids.
const int kOwnChannelId = 10000;
const int kTipTopOffset = 56;

} // namespace

// Stores values only and connects nothing, so the window can create it from its own initialiser
// list.
MirrorCastingSession::MirrorCastingSession(QString sceneId, QString channelId, QWidget *window)
    : QObject(window)
    , m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
    , m_pWindow(window)
{
}

// A receiver that some area's mirror still uses keeps running.
MirrorCastingSession::~MirrorCastingSession()
{
    if (m_spMirrorApple) {
        // Cut before the capture stops, so that no late signal such as onStopped reaches a window
        // that is being destroyed.
        disconnect(m_spMirrorApple.data(), nullptr, m_pWindow, nullptr);
        disconnect(m_spMirrorApple.data(), nullptr, this, nullptr);
        if (mirrorDataManager::getInstance()->airPlayMirrorChannelCount() == 0)
            CMirrorApple::releaseServer();
        m_spMirrorApple->stopCapture();
        m_spMirrorApple.reset();
    }
    // The receiver listens only while a window offers its address.
    if (m_spMirrorAndroid && mirrorDataManager::getInstance()->androidMirrorChannelCount() == 0)
        CMirrorAndroid::releaseServer();
    else if (m_spMirrorAndroid)
        CMirrorAndroid::stopListening();
    // The tip is shared and outlives the window, so it would otherwise remain on screen.
    feedbackTipWidget::hideText();
    if (m_pNetworkThread) {
        m_pNetworkThread->quit();
        // Blocks until a lookup still running has finished. Only then may the worker be deleted
        // from this thread.
        m_pNetworkThread->wait();
    }
    // Neither object has a parent, so both are deleted here; if startNetwork never ran, both are
    // null and nothing happens.
    delete m_pNetworkWorker;
    delete m_pNetworkThread;
}

void MirrorCastingSession::startNetwork(const char *askAddress, const char *askName)
{
    if (m_pNetworkThread)
        return;
    m_pNetworkThread = new QThread;
    m_pNetworkThread->setObjectName(QStringLiteral("mirrorNetwork"));
    m_pNetworkWorker = new workForCheckNetwork;
    // Qt refuses to move an object that has a parent, which is why the worker is made without one.
    m_pNetworkWorker->moveToThread(m_pNetworkThread);
    // String connections are checked only at run time: a renamed slot in the window still
    // compiles, but its events are lost with a warning. In return the window may be any class with
    // these slots, even protected ones.
    connect(m_pWindow, askAddress, m_pNetworkWorker, SLOT(getLocalIPStr()));
    connect(m_pWindow, askName, m_pNetworkWorker, SLOT(getWifiName()));
    connect(m_pNetworkWorker, SIGNAL(signal_getIP(QString)), m_pWindow, SLOT(slot_getIP(QString)));
    connect(m_pNetworkWorker, SIGNAL(signal_getWifiName(QString)), m_pWindow, SLOT(slot_getWifiName(QString)));
    m_pNetworkThread->start(QThread::InheritPriority);
}

void MirrorCastingSession::ensureAirPlay()
{
    if (m_spMirrorApple)
        return;
    // Made only once, so the connections below are not doubled and each event reaches the window
    // once.
    m_spMirrorApple = QSharedPointer<CMirrorApple>::create(kOwnSceneId, kOwnChannelId);
    CMirrorApple *apple = m_spMirrorApple.data();
    connect(apple, SIGNAL(onStarted()), m_pWindow, SLOT(slot_AirplayMirrorStart()));
    connect(apple, SIGNAL(appleConnectError(QAbstractSocket::SocketError)), m_pWindow, SLOT(slot_appleConnectError()));
    connect(apple, SIGNAL(appleProcessError(QProcess::ProcessError)), m_pWindow, SLOT(slot_appleProcessError()));
    connect(apple, SIGNAL(castRelayStartError()), m_pWindow, SLOT(slot_castRelayStartError()));
    connect(apple, SIGNAL(onStopped(int, int)), m_pWindow, SLOT(slot_onStopped()));
    connect(apple, SIGNAL(onServerStarted()), m_pWindow, SLOT(slot_onServerStarted()));
    connect(apple, SIGNAL(onReconnection()), m_pWindow, SLOT(slot_onReconnection()));
}

void MirrorCastingSession::ensureCompanion()
{
    if (m_spMirrorAndroid)
        return;
    m_spMirrorAndroid = QSharedPointer<CMirrorAndroid>::create(kOwnSceneId, kOwnChannelId);
    CMirrorAndroid *android = m_spMirrorAndroid.data();
    connect(android, SIGNAL(AndroidMirrorStart()), m_pWindow, SLOT(slot_LumetraMirrorStart()));
    connect(android, SIGNAL(AndroidMirrorStop()), m_pWindow, SLOT(slot_AndroidMirrorStop()));
    connect(android, SIGNAL(AndroidMirrorError()), m_pWindow, SLOT(slot_AndroidMirrorError()));
    // Forwarded as a signal of the session, unlike the other events, so the window connects to it
    // itself.
    connect(android, &CMirrorAndroid::AndroidMirrorRefresh, this, &MirrorCastingSession::companionAddressRenewed);
}

bool MirrorCastingSession::companionAllowed() const
{
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    // A device casting into another area is enough to refuse: the count is then 1.
    return !mirrors->hasAndroidMirrorChannel(m_strSceneId, m_strChannelId) && mirrors->androidMirrorChannelCount() == 0;
}

QByteArray MirrorCastingSession::companionQrCode() const
{
    // Read at each call; a picture returned earlier does not follow a change of the url.
    const QString address = m_spMirrorAndroid ? m_spMirrorAndroid->url() : QString();
    return VyoUtils::genQrCode(address, 0, QColor(QStringLiteral("#232323")));
}

void MirrorCastingSession::restart(int mirrorType)
{
    // AirPlay restarts through a static call for the shared receiver, the companion through this
    // window's source. A kind without a source is ignored.
    if (mirrorType == mirrorDataManager::MirrorTypeAirPlay && m_spMirrorApple)
        CMirrorApple::restartMirrorApple();
    else if (mirrorType == mirrorDataManager::MirrorTypeLumetra && m_spMirrorAndroid)
        m_spMirrorAndroid->restartMirrorAndroid();
}

void MirrorCastingSession::showTipBelowTop(QWidget *window)
{
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
    // With the window at (100, 100) and 730 wide, a tip 300 wide goes to x = 100 - 150 + 365 = 315
    // and y = 100 + 56 = 156.
    tip->move(topLeft.x() - tip->width() / 2 + window->width() / 2, topLeft.y() + kTipTopOffset);
    tip->show();
    tip->raise();
}

// A window announces at most one other Apple device.
void MirrorCastingSession::onReconnection()
{
    qInfo() << "HHHHH ----- onReconnection() of the area" << m_strChannelId;
    // Disconnected before the announcement, so a further signal is not announced again;
    // ensureAirPlay returns early and never restores the connection. The source must exist here,
    // which holds when its own signal led to this call.
    disconnect(m_spMirrorApple.data(), SIGNAL(onReconnection()), m_pWindow, SLOT(slot_onReconnection()));
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalCloseWidgetWhenOtherAppleMirrorConnected(m_strSceneId, m_strChannelId);
    emit hub->signalAnotherAppleMirrorConnected(m_strSceneId, m_strChannelId);
}

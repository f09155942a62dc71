#pragma once

#include "studiodesk/channelmanager/mirrorDataManager.h"

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class CMirrorAndroid;
class CMirrorApple;
class QThread;
class QWidget;
class workForCheckNetwork;

// What a window that offers phone mirroring into one area does besides its
// pages: its own AirPlay and companion-app sources, made once each (their
// receivers start with them), their events handed to the window's slots of
// the same names, the one Apple reconnection it announces, the rule of one
// companion-app device, the QR code of the companion address, the network
// worker on a thread of its own, and the teardown that releases a receiver
// no area uses. Made by the window with the window as parent; main thread.
class MirrorCastingSession : public QObject
{
    Q_OBJECT

public:
    MirrorCastingSession(QString sceneId, QString channelId, QWidget *window);
    ~MirrorCastingSession() override;

    // The window's signals askAddress and askName reach the worker, its
    // answers the window's slots slot_getIP and slot_getWifiName, in the
    // order asked.
    void startNetwork(const char *askAddress, const char *askName);

    // Each made once; its events go to the window's slot_AirplayMirrorStart,
    // slot_appleConnectError, slot_appleProcessError, slot_castRelayStartError,
    // slot_onStopped, slot_onServerStarted and slot_onReconnection, or slot_LumetraMirrorStart,
    // slot_AndroidMirrorStop and slot_AndroidMirrorError.
    void ensureAirPlay();
    void ensureCompanion();
    bool hasAirPlay() const { return !m_spMirrorApple.isNull(); }
    bool hasCompanion() const { return !m_spMirrorAndroid.isNull(); }

    // Only one companion-app mirror may exist in the whole scenario.
    bool companionAllowed() const;
    // The QR code (SVG) of the companion source's address; empty without it.
    QByteArray companionQrCode() const;
    // The receiver of that kind starts again.
    void restart(int mirrorType);

    // The shared tip placed 56 px below the window's top, centred.
    static void showTipBelowTop(QWidget *window);
    // Another Apple device connected: announced once for the area.
    void onReconnection();

signals:
    // The companion source completed or renewed its address: the QR code
    // drawn before is stale.
    void companionAddressRenewed();

private:
    const QString m_strSceneId;
    const QString m_strChannelId;
    QWidget *const m_pWindow;
    QSharedPointer<CMirrorApple> m_spMirrorApple;
    QSharedPointer<CMirrorAndroid> m_spMirrorAndroid;
    workForCheckNetwork *m_pNetworkWorker = nullptr;
    QThread *m_pNetworkThread = nullptr;
};

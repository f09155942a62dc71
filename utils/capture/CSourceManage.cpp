/*
 * Keeps a cached list of the cameras on offer: devices from the camera engine are copied into the
 * program's own struct, the program's virtual camera is dropped by name, and getInfo returns the
 * rest. A plug event travels from the hidden window's callback through the updateAll signal of
 * CTrans to every live manager, which rebuilds its list first and emits updateLocalCam after.
 */
#include "CSourceManage.h"

#include "CTrans.h"
#include "MainWindow.h"
#include "VyoExternalMediaManager.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>

namespace {

const QString kOwnVirtualCamera = QStringLiteral("Ocuvi Virtual Camera");

} // namespace

int listVideoDevices(std::vector<LumetraCamAVDeviceInfo> &out)
{
    out.clear();
    QList<VyoAVDeviceInfo> devices;
    VyoExternalMediaManager::instance()->listVideoDevices(devices);
    for (const VyoAVDeviceInfo &device : qAsConst(devices))
        out.push_back({device.deviceId, device.deviceName, device.unavailable});
    return 0;
}

void setDevicePluginCallBack(std::function<void(bool)> callBack)
{
    // The QPointer becomes null if the window is ever destroyed, so the next call makes a new one.
    static QPointer<MainWindow> window;
    if (!window) {
        // The window is a widget: a process without the widget application
        // (a helper, a console tool) hears no plug events.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            qInfo() << "setDevicePluginCallBack: no widget application, camera plug events are not heard";
            return;
        }
        window = new MainWindow;
    }
    window->setCallBack(std::move(callBack));
}

CSourceManage::CSourceManage()
{
    initLocalCam();
    // Each new manager replaces the callback with an equal one; it captures no instance, so it
    // outlives them all.
    setDevicePluginCallBack([](bool plugged) { plugInCallBack(plugged); });
    connect(CTrans::instance(), &CTrans::updateAll, this, &CSourceManage::slotUpdataLocalCam);
}

void CSourceManage::plugInCallBack(bool plugged)
{
    Q_UNUSED(plugged)
    emit CTrans::instance()->updateAll();
}

void CSourceManage::slotUpdataLocalCam()
{
    initLocalCam();
    emit updateLocalCam();
}

void CSourceManage::getInfo(std::vector<LumetraCamAVDeviceInfo> &out) const
{
    out = m_localCameras;
}

void CSourceManage::initLocalCam()
{
    std::vector<LumetraCamAVDeviceInfo> devices;
    listVideoDevices(devices);
    m_localCameras.clear();
    for (const LumetraCamAVDeviceInfo &device : devices) {
        qDebug() << "cameraName:" << device.deviceName << "; camera hd:" << device.deviceId;
        // A prefix match, so a numbered copy of that device is skipped as well.
        if (device.deviceName.startsWith(kOwnVirtualCamera))
            continue;
        m_localCameras.push_back(device);
    }
}

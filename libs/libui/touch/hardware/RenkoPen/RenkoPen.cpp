#include "RenkoPen.h"

#include "RenkoPenReader.h"
#include "touch/VyoTouch.h"

#include "usb/VyoHidApi.h"
#include "usb/VyoHidDevice.h"

#include <QDebug>
#include <QThread>

namespace {

const char SwitchOnReport[] = "0301020304010101";
const char SwitchBackReport[] = "0301020304000101";
// How long removal waits for the reader: a few of its read time-outs.
constexpr int ReaderStopMs = 5 * RenkoPenReader::ReadTimeoutMs;

bool isPen(ushort vid, ushort pid)
{
    return vid == RenkoPen::VendorId && pid == RenkoPen::ProductId;
}

}

RenkoPen::RenkoPen(QObject *parent) : RenkoPen(VyoHidApi::system(), parent)
{
}

RenkoPen::RenkoPen(const VyoHidApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    VyoTouch *touch = VyoTouch::instance();
    if (VyoTouch::hasUsbHidDevice(VendorId, ProductId)) {
        onPenInserted();
    } else {
        // A pen absent at start is taken whenever it arrives.
        connect(touch, &VyoTouch::hidDeviceInserted, this, [this](ushort vid, ushort pid) {
            qDebug() << "renko";
            if (isPen(vid, pid))
                onPenInserted();
        });
    }
    connect(touch, &VyoTouch::hidDeviceInserted, this, [this](ushort vid, ushort pid) {
        qDebug() << "renko";
        if (isPen(vid, pid) && m_mode)
            onPenInserted();
    });
    connect(touch, &VyoTouch::hidDeviceRemoved, this, [this](ushort vid, ushort pid) {
        if (isPen(vid, pid))
            onPenRemoved();
    });
}

RenkoPen::~RenkoPen()
{
    qDebug() << "~~~~~~~~~~~";
    onPenRemoved();
}

void RenkoPen::onPenInserted()
{
    qDebug() << "renko";
    if (!m_controlDevice) {
        m_controlDevice = new VyoHidDevice(m_api, this);
        if (!m_controlDevice->open(VendorId, ProductId, QString::fromLatin1(ControlCollection))) {
            m_controlDevice->deleteLater();
            m_controlDevice = nullptr;
            qInfo() << "open pen failed";
            return;
        }
        QByteArray report = QByteArray::fromHex(SwitchOnReport);
        m_controlDevice->sendFeatureReport(&report, -1);
    }
    if (m_reader)
        return;
    m_reader = new RenkoPenReader(m_api);
    m_readerThread = new QThread;
    m_reader->moveToThread(m_readerThread);
    connect(m_reader, &RenkoPenReader::keyDataChanged, this, &RenkoPen::keyDataChanged, Qt::QueuedConnection);
    // Destroyed on its own thread as that thread ends.
    connect(m_readerThread, &QThread::finished, m_reader, &QObject::deleteLater);
    connect(m_readerThread, &QThread::finished, m_readerThread, &QObject::deleteLater);
    m_readerThread->start();
    QMetaObject::invokeMethod(m_reader, &RenkoPenReader::start, Qt::QueuedConnection);
}

void RenkoPen::onPenRemoved()
{
    qDebug() << "renko";
    if (m_reader) {
        m_reader->exit();
        disconnect(m_reader, &RenkoPenReader::keyDataChanged, this, nullptr);
        m_readerThread->quit();
        // The read loop sees exit within one time-out; a stuck read is left to end on its own.
        if (!m_readerThread->wait(ReaderStopMs))
            qWarning() << "The pen's key reader did not stop within" << ReaderStopMs << "ms";
        m_reader = nullptr;
        m_readerThread = nullptr;
    }
    sendSwitchBack();
}

void RenkoPen::sendSwitchBack()
{
    if (!m_controlDevice)
        return;
    QByteArray report = QByteArray::fromHex(SwitchBackReport);
    m_controlDevice->sendFeatureReport(&report, -1);
    m_controlDevice->close();
    m_controlDevice->deleteLater();
    m_controlDevice = nullptr;
}

void RenkoPen::revertPen()
{
    sendSwitchBack();
    if (m_reader)
        m_reader->resetKeyData();
}

void RenkoPen::changeMode(bool on)
{
    if (on == m_mode)
        return;
    m_mode = on;
    if (!on)
        onPenRemoved();
    else if (VyoTouch::hasUsbHidDevice(VendorId, ProductId))
        onPenInserted();
}

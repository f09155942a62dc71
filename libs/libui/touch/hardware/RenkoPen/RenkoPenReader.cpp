#include "RenkoPenReader.h"

#include "RenkoPen.h"

#include "usb/VyoHidDevice.h"

#include <QDebug>

RenkoPenReader::RenkoPenReader(const VyoHidApi &api, QObject *parent)
    : QObject(parent), m_keyDevice(new VyoHidDevice(api, this))
{
}

RenkoPenReader::~RenkoPenReader()
{
    if (!m_keyDevice->isOpen())
        return;
    m_keyDevice->close();
    resetKeyData();
}

void RenkoPenReader::resetKeyData()
{
    if (m_lastKeyData.exchange(0) != 0)
        emit keyDataChanged(0);
}

void RenkoPenReader::start()
{
    if (m_running)
        return;
    if (!m_keyDevice->open(RenkoPen::VendorId, RenkoPen::ProductId, QString::fromLatin1(RenkoPen::KeyCollection))) {
        qDebug() << "open failed";
        return;
    }
    m_running = true;
    const QByteArray keyPrefix = QByteArray::fromHex("020000");
    QByteArray buffer;
    while (!m_exitRequested) {
        const int n = m_keyDevice->read(&buffer, 4, ReadTimeoutMs);
        if (n > 0 && buffer.size() == 4 && buffer.startsWith(keyPrefix)) {
            qInfo() << "pen data: " << buffer.toHex();
            m_lastKeyData = buffer.at(3);
            emit keyDataChanged(m_lastKeyData);
        } else if (const char held = m_lastKeyData) {
            qDebug() << n << QByteArray(1, held).toHex();
            emit keyDataChanged(held);
        }
    }
}

void RenkoPenReader::exit()
{
    qDebug() << "renko";
    m_exitRequested = true;
}

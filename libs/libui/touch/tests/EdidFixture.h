#pragma once

#include <QByteArray>
#include <QString>

// Builds monitor EDID blocks and folders laid out like /sys/class/drm.
namespace EdidFixture {

constexpr quint16 vendorId = 0x5b2f;    // "VYO"
constexpr quint16 foreignId = 0x10ac;   // "DEL"

struct Monitor
{
    quint16 manufacturer = foreignId;
    QString name;   // no name descriptor when empty
    int week = 20;
    int year = 2021;
    int widthCm = 144;
    int heightCm = 81;
    bool nameFirst = true;   // else a serial-number descriptor comes first
};

// The 128-byte base block.
QByteArray edid(const Monitor &monitor);
// The block of a monitor of that maker and name, made in week 20 of 2021, 144 cm by 81 cm.
QByteArray edid(quint16 manufacturer, const QString &name);
// Writes <folder>/<connector>/edid; true on success.
bool writeConnector(const QString &folder, const QString &connector, const QByteArray &edid);

}

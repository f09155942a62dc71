/*
 * Binds the manager's questions to the real machine: the touch and display answers come from
 * VyoTouch and the port list from Qt, asked anew at each call.
 */
#include "AccelerateMachine.h"

#include "touch/VyoTouch.h"

#include <QSerialPortInfo>

namespace VyoPainterBase {

namespace {

std::vector<ComPortInfo> presentPorts()
{
    std::vector<ComPortInfo> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        ComPortInfo port;
        port.devicePath = info.systemLocation().toStdString();
        port.portName = info.portName().toStdString();
        port.description = info.description().toStdString();
        port.friendlyName = port.description + " (" + port.portName + ")";
        ports.push_back(std::move(port));
    }
    return ports;
}

} // namespace

AccelerateMachine AccelerateMachine::system()
{
    // Filled by position, so the order must match the members: two swapped bool functions would
    // still compile.
    return AccelerateMachine{[] { return VyoTouch::hasTouchScreen(); }, presentPorts,
                             [] { return VyoTouch::hasPainterAccelerate(); },
                             [] { return VyoTouch::hasLumetraR583(); }};
}

} // namespace VyoPainterBase

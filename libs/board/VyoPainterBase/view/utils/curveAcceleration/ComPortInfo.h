#pragma once

#include <string>

namespace VyoPainterBase {

// A serial port present on this machine.
struct ComPortInfo
{
    std::string devicePath;   // what the port is opened by, "/dev/ttyUSB0"
    std::string portName;     // its name, "ttyUSB0"
    std::string friendlyName; // "USB Serial Port (ttyUSB0)"
    std::string description;  // "USB Serial Port"
};

} // namespace VyoPainterBase

# The second board maker's serial protocol: its on and off commands and session.
ocuvi_folder_sources(BOARD_SOURCES
  KtcAcceleratePackageBase.h KtcAcceleratePackageBase.cpp
  AccelerateCmdOnOff.h AccelerateCmdOnOff.cpp
  AccelerateCmdOnOffRes.h AccelerateCmdOnOffRes.cpp
  SerialportSession.h SerialportSession.cpp)

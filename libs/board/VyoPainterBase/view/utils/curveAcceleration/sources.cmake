# Stroke acceleration on interactive boards over a serial port; each board maker's protocol lists
# its own files.
ocuvi_folder_sources(BOARD_SOURCES
  StrokeAccelerate.h StrokeAccelerate.cpp
  PackageBase.h
  ComPortInfo.h
  CCycleBuffer.h CCycleBuffer.cpp
  Serialport.h Serialport.cpp
  RepeatedLogLine.h RepeatedLogLine.cpp
  SerialportSessionBase.h SerialportSessionBase.cpp
  AccelerateMachine.h AccelerateMachine.cpp
  AccelerateManager.h AccelerateManager.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/VyoBoard/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/KtcBoard/sources.cmake)

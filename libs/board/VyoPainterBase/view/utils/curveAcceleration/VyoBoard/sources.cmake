# The first board maker's serial protocol: its packages, their factory and
# its session.
ocuvi_folder_sources(BOARD_SOURCES
  VyoBoardPayloadPackage.h
  VyoBoardCornersPackage.h
  VyoBoardAcceleratePackageBase.h VyoBoardAcceleratePackageBase.cpp
  VyoBoardPackageFactory.h VyoBoardPackageFactory.cpp
  VyoBoardHeartbeat.h VyoBoardHeartbeat.cpp
  VyoBoardAccelerate.h VyoBoardAccelerate.cpp
  VyoBoardOpsRange.h VyoBoardOpsRange.cpp
  VyoBoardBBRange.h
  VyoBoardExcludeRange.h
  VyoBoardPenWidth.h VyoBoardPenWidth.cpp
  VyoBoardPenColor.h VyoBoardPenColor.cpp
  VyoBoardPenStyle.h VyoBoardPenStyle.cpp
  VyoBoardFPS.h VyoBoardFPS.cpp
  VyoBoardMiscStatus.h VyoBoardMiscStatus.cpp
  VyoboardAccelerateNewProtocl.h VyoboardAccelerateNewProtocl.cpp
  VyoBoardAccelerateSerialSession.h VyoBoardAccelerateSerialSession.cpp)

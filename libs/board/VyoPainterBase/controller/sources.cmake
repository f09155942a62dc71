# The command dispatcher, its ledger, backlog, running operations and bulk replay, the command cache thread,
# snapshots, the eraser, the picture services' answers and the shape kit link.
ocuvi_folder_sources(BOARD_SOURCES
  BoardShapeKit.h BoardShapeKit.cpp
  BoardHost.h
  EraserIcon.h
  EraserIconFactory.h
  VyoController.h VyoController.cpp VyoControllerView.cpp
  BoardEntryReplay.h BoardEntryReplay.cpp
  CommandLedger.h CommandLedger.cpp
  RemoteBatchBacklog.h RemoteBatchBacklog.cpp
  RunningOperations.h RunningOperations.cpp
  BoardItemQueries.h BoardItemQueries.cpp
  BoardPictureResults.h BoardPictureResults.cpp
  VyoCache.h VyoCache.cpp
  VyoCacheOriginData.h VyoCacheOriginData.cpp
  VyoCacheQueue.h VyoCacheQueue.cpp
  VyoCacheData.h VyoCacheData.cpp
  VyoSnapshot.h VyoSnapshot.cpp
  VyoEraserMngr.h VyoEraserMngr.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/tables/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/operate/sources.cmake)

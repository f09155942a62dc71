# The controller, the view and the stroke acceleration as the model and the commands see them,
# the board's clock, the data manager, its area queries, its worth as courseware, clipboard, inserts,
# media answers and autosave; its items, operations, file conversion and helpers list their own files.
ocuvi_folder_sources(BOARD_SOURCES
  BoardControl.h BoardControl.cpp
  BoardViewFace.h
  BoardTextEditor.h
  BoardStrokeAcceleration.h
  BoardClock.h BoardClock.cpp
  VyoDataMngr.h VyoDataMngr.cpp
  BoardItemAreas.h BoardItemAreas.cpp
  BoardMediaAnswers.h BoardMediaAnswers.cpp
  BoardMediaPlayback.h BoardMediaPlayback.cpp
  BoardMoleItems.h BoardMoleItems.cpp
  BoardLoadState.h
  BoardClipboard.h BoardClipboard.cpp
  BoardInserter.h BoardInserter.cpp
  BoardAutoSaveCopy.h BoardAutoSaveCopy.cpp
  VyoAutoSaveFile.h VyoAutoSaveFile.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/operate/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/itemData/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/utils/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/transedb/edbconvert/sources.cmake)

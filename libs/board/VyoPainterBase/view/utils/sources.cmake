# The alignment guide; the stroke acceleration lists its own files.
ocuvi_folder_sources(BOARD_SOURCES
  QAlignIndicatorItem.h QAlignIndicatorItem.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/curveAcceleration/sources.cmake)

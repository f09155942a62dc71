# The alignment guide and the resize of point items; the stroke acceleration lists its own files.
ocuvi_folder_sources(BOARD_SOURCES
  QAlignIndicatorItem.h QAlignIndicatorItem.cpp
  ItemPointsResize.h ItemPointsResize.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/curveAcceleration/sources.cmake)

# The draw command's parts that stand apart from its strokes.
ocuvi_folder_sources(BOARD_SOURCES
  DrawMediaBody.h DrawMediaBody.cpp)

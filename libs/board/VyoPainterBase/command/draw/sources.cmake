# The draw command's parts that stand apart from its strokes: the picture
# and media body and the table of item classes.
ocuvi_folder_sources(BOARD_SOURCES
  DrawMediaBody.h DrawMediaBody.cpp
  DrawItemTable.h DrawItemTable.cpp)

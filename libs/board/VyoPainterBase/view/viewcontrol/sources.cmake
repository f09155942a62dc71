# The view control's own helpers: the arrow keys' move of the selection.
ocuvi_folder_sources(BOARD_SOURCES
  SelectionKeyMove.h SelectionKeyMove.cpp)

# The view control's own helpers: the arrow keys' move of the selection and
# the rubber bands of a selection gesture.
ocuvi_folder_sources(BOARD_SOURCES
  SelectionKeyMove.h SelectionKeyMove.cpp
  SelectionBands.h SelectionBands.cpp)

# The board's pictures.
ocuvi_folder_sources(BOARD_SOURCES
  board.qrc)

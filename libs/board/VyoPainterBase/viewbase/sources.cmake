# The board view's own helpers: its page layout.
ocuvi_folder_sources(BOARD_SOURCES
  BoardPageLayout.h BoardPageLayout.cpp)

# The board view's own helpers: its page layout and its private state.
ocuvi_folder_sources(BOARD_SOURCES
  BoardPageLayout.h BoardPageLayout.cpp
  VyoGraphicsViewBasePrivate.h VyoGraphicsViewBasePrivate.cpp)

# The board view's own helpers: its page layout, its pages' answers, its
# eraser's settings and its private state.
ocuvi_folder_sources(BOARD_SOURCES
  BoardEraserSettings.h BoardEraserSettings.cpp
  BoardPageLayout.h BoardPageLayout.cpp
  BoardViewPages.h BoardViewPages.cpp
  VyoGraphicsViewBasePrivate.h VyoGraphicsViewBasePrivate.cpp)

# The controller's tables: which commands run in one step and which the history keeps, and the
# items an opened board file brought.
ocuvi_folder_sources(BOARD_SOURCES
  CommandKinds.h CommandKinds.cpp
  OpenedItemIds.h OpenedItemIds.cpp)

# The camera dialogs' slider table and background tiles.
studiodesk_sources(
  CameraDialogSliderTable.h CameraDialogSliderTable.cpp
  CameraBackgroundTileSlots.h
  CameraDialogBackgroundTiles.h CameraDialogBackgroundTiles.cpp
  PropertyBackgroundTiles.h PropertyBackgroundTiles.cpp)

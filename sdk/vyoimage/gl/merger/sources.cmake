# The scene merger's parts: the layer pictures' formats and fit, and the CPU
# composition.
ocuvi_folder_sources(VYOIMAGE_SOURCES
  LayerPicture.h LayerPicture.cpp
  PaintedComposer.h PaintedComposer.cpp)

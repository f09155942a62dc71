# The off-screen worker base's parts: the packed row read-back and the kept picture texture.
ocuvi_folder_sources(VYOIMAGE_SOURCES
  PackedRowReader.h PackedRowReader.cpp
  PictureTexture.h PictureTexture.cpp)

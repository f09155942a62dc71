# Source tiles' pictures, thumbnails prepared and placed, window previews.
studiodesk_sources(
  SourceItemPictures.h SourceItemPictures.cpp
  ThumbnailPreparation.h ThumbnailPreparation.cpp
  ThumbnailPlacement.h ThumbnailPlacement.cpp
  WindowPreviewWorker.h WindowPreviewWorker.cpp)

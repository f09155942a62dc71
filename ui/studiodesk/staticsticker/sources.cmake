# The static sticker library's files: the user's copies, their list and the defaults.
studiodesk_sources(
  StaticStickerStore.h StaticStickerStore.cpp)

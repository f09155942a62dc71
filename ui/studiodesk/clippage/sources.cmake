# The clip page's own helpers: its editing buttons.
studiodesk_sources(
  ClipEditButtons.h ClipEditButtons.cpp)

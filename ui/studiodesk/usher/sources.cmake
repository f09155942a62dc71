# The guides' item widget.
studiodesk_sources(
  UsherItemWidget.h UsherItemWidget.cpp)

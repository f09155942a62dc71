# The draggable channel lists' base, drag payload, list state, drag preview and
# the auto-scroll while dragging.
studiodesk_sources(
  DraggableChannelList.h DraggableChannelList.cpp
  ChannelDragPayload.h ChannelDragPayload.cpp
  DragListState.h DragListState.cpp
  DragPreview.h DragPreview.cpp
  ListAutoScrollThread.h ListAutoScrollThread.cpp)

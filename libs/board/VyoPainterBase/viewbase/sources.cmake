# The board view's own helpers: its page layout, its pages' answers, its
# eraser's settings, its selection's answers and the faces of the selection
# control and the text input they reach, its content commands, its document,
# the scene's face for its helpers and their link to a face, the view's face
# for its items' views and text menu, the widget's for what is placed on it,
# for pointer input and for the controller's host, its private state, and
# the widget and scene as the controller's host.
ocuvi_folder_sources(BOARD_SOURCES
  BoardContentCommands.h BoardContentCommands.cpp
  BoardDocument.h BoardDocument.cpp
  BoardEraserSettings.h BoardEraserSettings.cpp
  BoardFaceLink.h
  BoardItemViewFace.h
  BoardPageLayout.h BoardPageLayout.cpp
  BoardPointerFace.h
  BoardSceneFace.h
  BoardSelectionFace.h
  BoardTextInputFace.h
  BoardViewPages.h BoardViewPages.cpp
  BoardViewSelection.h BoardViewSelection.cpp
  BoardViewHost.h BoardViewHost.cpp
  BoardViewHostFace.h
  BoardWidgetFace.h
  VyoGraphicsViewBasePrivate.h VyoGraphicsViewBasePrivate.cpp)

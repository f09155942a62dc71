# The drawing tools over the scene: tool bar, style boxes, the eraser box, moving texts.
studiodesk_sources(
  GraffitiToolbarWidget.h GraffitiToolbarWidget.cpp DrawingToolKit.h DrawingToolKit.cpp
  SketchToolBarWidget.h SketchToolBarWidget.cpp
  DrawingStyleBox.h DrawingStyleBox.cpp drawingRubberBox.h drawingRubberBox.cpp
  TextStyleBox.h TextStyleBox.cpp GraffitiPanelLook.h GraffitiPanelLook.cpp
  DynamicTextWidget.h DynamicTextWidget.cpp DrawingBoardItem.h DrawingBoardItem.cpp)

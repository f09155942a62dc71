# What the board exports to its host: the painter and view interface, tool and paint parameters,
# ids, menus and the host services.
ocuvi_folder_sources(BOARD_SOURCES
  BoardEnums.h
  VyoXUuid.h VyoXUuid.cpp
  LineParam.h LineParam.cpp
  TextParam.h TextParam.cpp
  PaintParam.h PaintParam.cpp
  BoardToolBase.h BoardToolBase.cpp
  BoardToolPen.h BoardToolPen.cpp
  BoardToolText.h BoardToolText.cpp
  BoardToolEraser.h BoardToolEraser.cpp
  BoardToolHomework.h BoardToolHomework.cpp
  MoleFileInfo.h
  AVFileInfo.h
  RgbaColor.h RgbaColor.cpp
  VyoXTabletPoint.h VyoXTabletPoint.cpp
  VyoPainter.h VyoPainter.cpp
  VyoMixFile.h VyoMixFile.cpp
  VyoMenuItem.h VyoMenuItem.cpp
  VyoMenuItemSpacer.h VyoMenuItemSpacer.cpp
  VyoModifyLayerInterface.h
  VyoBoardAudioPlayer.h VyoBoardAudioPlayer.cpp
  VyoWebProxy.h VyoWebProxy.cpp
  VyoStrokeAccelerate.h VyoStrokeAccelerate.cpp)

# The host services and menu items the board uses when its host gives none.
ocuvi_folder_sources(BOARD_SOURCES
  VyoWebProxyDefault.h VyoWebProxyDefault.cpp
  VyoMenuMngrDefault.h
  VyoMenuItemDefault.h VyoMenuItemDefault.cpp
  VyoFontColorItem.h VyoFontColorItem.cpp
  VyoFontSizeItem.h VyoFontSizeItem.cpp
  ItemModifyLayer.h ItemModifyLayer.cpp)

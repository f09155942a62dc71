# The host's services as the board reaches them, each with the board's own kind made when the host
# gives none, and the default menus' entries and pickers.
ocuvi_folder_sources(BOARD_SOURCES
  VyoInterfaceMngr.h VyoInterfaceMngr.cpp
  VyoMenuMngr.h VyoMenuMngr.cpp
  VyoWebProxyDefault.h VyoWebProxyDefault.cpp
  VyoMenuMngrDefault.h
  VyoMenuItemDefault.h VyoMenuItemDefault.cpp
  VyoFontColorItem.h VyoFontColorItem.cpp
  VyoFontSizeItem.h VyoFontSizeItem.cpp
  ItemModifyLayer.h ItemModifyLayer.cpp)

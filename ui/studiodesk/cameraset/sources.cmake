# Camera settings: the window, its slider rows, pages, preview and 3D avatars; the earlier
# interface's camera channel dialog and its beauty page.
studiodesk_sources(
  V3DAvatarInfo.h V3DInfoManager.h V3DInfoManager.cpp
  DownloadV3DType.h DownloadV3d.h DownloadV3d.cpp
  CameraPreview.h CameraPreview.cpp
  CameraSetSliderType.h CameraSetSliderInfo.h
  SliderValueRange.h SliderValueRange.cpp
  CameraSetSliderWidget.h CameraSetSliderWidget.cpp
  CameraSetSliderRows.h CameraSetSliderRows.cpp
  CameraSetWindow.h CameraSetWindow.cpp
  CameraSetKeying.h CameraSetKeying.cpp
  CameraSetTileChoice.h CameraSetTileChoice.cpp
  CameraSetAvatarChoice.h CameraSetAvatarChoice.cpp
  CameraSetAvatarPage.h CameraSetAvatarPage.cpp
  CameraSetBackTips.h CameraSetBackTips.cpp
  CameraSetPictureValues.h CameraSetPictureValues.cpp
  CameraSetPageStack.h CameraSetPageStack.cpp
  CameraSetLayout.h CameraSetLayout.cpp
  CameraSetSliderTable.h CameraSetSliderTable.cpp
  CameraSetTileGrid.h CameraSetTileGrid.cpp
  CameraSetBackgroundStore.h CameraSetBackgroundStore.cpp
  CameraSetTilePages.h CameraSetTilePages.cpp
  CameraSetTipBar.h CameraSetTipBar.cpp
  CameraSetUsage.h CameraSetUsage.cpp
  CameraSetLookWriter.h CameraSetLookWriter.cpp
  CameraSetShownLook.h CameraSetShownLook.cpp
  CameraSetDeviceList.h CameraSetDeviceList.cpp
  BeautySettingWidget.h BeautySettingWidget.cpp CameraSettingDialog.h CameraSettingDialog.cpp)

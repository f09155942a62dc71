# The account panel and the settings dialog.
studiodesk_sources(
  PersonalManagerWidget.h PersonalManagerWidget.cpp
  NewSettingsDialog.h NewSettingsDialog.cpp
  SettingsDialogHost.h SettingsDialogHost.cpp
  UserStatusWidget.h UserStatusWidget.cpp
  AvatarFetch.h AvatarFetch.cpp
  CUserInfoAndSetWidget.h CUserInfoAndSetWidget.cpp)

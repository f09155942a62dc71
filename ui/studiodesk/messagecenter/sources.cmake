# The message centre: its button, web socket and dialog.
studiodesk_sources(
  MsgBtnWithNumber.h MsgBtnWithNumber.cpp
  MsgWebSocket.h MsgWebSocket.cpp
  MsgCenterDlg.h MsgCenterDlg.cpp)

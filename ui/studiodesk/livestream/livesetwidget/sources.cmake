# The stream settings window for a server the user names, and its file.
studiodesk_sources(
  LiveOptionFile.h LiveOptionFile.cpp
  LiveSetWidget.h LiveSetWidget.cpp)

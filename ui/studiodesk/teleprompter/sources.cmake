# The teleprompter: the scripts store, the editor and the floating prompter.
studiodesk_sources(
  TelePrompterBtn.h TelePrompterBtn.cpp
  PrompterInfo.h PrompterManager.h PrompterManager.cpp
  PrompterItem.h PrompterItem.cpp
  ContextEditWidget.h ContextEditWidget.cpp
  TeleprompterSetWid.h TeleprompterSetWid.cpp
  teleprompterPlayWidget.h teleprompterPlayWidget.cpp
  PrompterWindows.h PrompterWindows.cpp
  BgrToNv12.h BgrToNv12.cpp
  PrompterTicker.h PrompterTicker.cpp PrompterWindowBase.h PrompterWindowBase.cpp
  teleprompterplayunderlabelwidget.h teleprompterplayunderlabelwidget.cpp)

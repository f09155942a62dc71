# Onboarding and help: newcomer tasks, banners, guides, the help centre.
studiodesk_sources(
  StarterTaskManager.h StarterTaskManager.cpp
  BannerInfo.h BannerInfo.cpp
  BannerWidget.h BannerWidget.cpp
  CNoviceTask.h CNoviceTask.cpp
  CNoviceTaskPage.h CNoviceTaskPage.cpp
  HelpCenterBtn.h HelpCenterBtn.cpp
  HelpCenterOperationWindow.h HelpCenterOperationWindow.cpp
  HelpCenterLinks.h HelpCenterLinks.cpp
  HelpCenterWidget.h HelpCenterWidget.cpp
  StarterUsherWidget.h StarterUsherWidget.cpp
  StarterContentWidget.h StarterContentWidget.cpp
  StarterTaskTipWidget.h StarterTaskTipWidget.cpp
  NewcomerTaskInfo.h NewcomerTaskInfo.cpp
  TaskItemWidget.h TaskItemWidget.cpp
  TaskWidget.h TaskWidget.cpp
  GuidanceWidget.h GuidanceWidget.cpp
  ImproveInfoWidget.h ImproveInfoWidget.cpp
  StarterTaskHost.h StarterTaskHost.cpp)

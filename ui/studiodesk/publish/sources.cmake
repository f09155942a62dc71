# Publishing: the publish dialog, the upload queue and uploaders, "My Videos" with its rows and
# cancel popover, local copies, the exit prompt, the cloud disk.
studiodesk_sources(
  CPublishQueueWidget.h CPublishQueueWidget.cpp
  CUploadTaskWidget.h CUploadTaskWidget.cpp
  CUnpublishWidget.h CUnpublishWidget.cpp
  UploadRowModel.h UploadRowModel.cpp
  UploadTaskWidget.h UploadTaskWidget.cpp
  UnpublishWindow.h UnpublishWindow.cpp
  PublishQueueWindow.h PublishQueueWindow.cpp
  PublishStateLabel.h PublishStateLabel.cpp
  PublishVideoDlg.h PublishVideoDlg.cpp
  UploadTaskInfo.h UploadManager.h UploadManager.cpp
  RecordUploader.h CaptureRecordUploader.h CaptureRecordUploader.cpp
  PublishNavigateWidget.h PublishNavigateWidget.cpp
  CloudDiskSington.h CloudDiskSington.cpp
  PublishingTipDlgWhenExit.h PublishingTipDlgWhenExit.cpp)

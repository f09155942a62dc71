#pragma once

#include <QString>

class QWidget;

// The storyboard windows and the dialogs around them describe themselves in
// the automatic-recording trace once built ("window-chrome-configured"). The
// window is only read, never changed.
void configureAutoRecordWindowChrome(QWidget *window, int titleBarHeight, const QString &mode);
// The same with the mode "custom".
void configureAutoRecordCustomWindowChrome(QWidget *window, int titleBarHeight);

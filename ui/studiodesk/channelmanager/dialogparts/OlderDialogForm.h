#pragma once

#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class customcombox;

// The form of the earlier interface's small source windows (camera source,
// audio and video settings): the window's own margins, grey-blue boxes and
// fields of 240 x 40, captions above their controls and the Cancel and OK
// pair. The caller connects the buttons.
namespace OlderDialogForm {

// The window's outer column: margins 55, 41, 47, 71 and no spacing.
QVBoxLayout *windowColumn(QWidget *window);
// The settings column under the title: margins 0, 16, 8, 32, spacing 16.
QVBoxLayout *settingsColumn();
// A box that takes no typing, its list a plain frameless, translucent pop-up
// of 40 px rows without a drop shadow.
customcombox *makeBox(QWidget *parent, const QString &objectName);
// A field without a context menu.
QLineEdit *makeField(QWidget *parent, const QString &objectName, const QString &placeholder = QString());
// A caption of the given pixel size above its control, 8 px apart.
QVBoxLayout *captioned(QWidget *parent, const QString &caption, QWidget *control, int captionPixels);
// "Cancel" (white, blue border) then "OK" (blue), 112 x 40 each, 16 px apart.
QHBoxLayout *buttonRow(QWidget *window, const QString &cancelText, const QString &okText, QPushButton *&cancel,
                       QPushButton *&ok);

} // namespace OlderDialogForm

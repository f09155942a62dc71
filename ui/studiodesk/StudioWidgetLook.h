#pragma once

class QPushButton;
class QString;
class QWidget;

// Small looks the studio's tool-bar widgets share.
namespace StudioWidgetLook {

// True for the interface languages "zh" and "zh-tw", which take the narrower
// fixed widths of the tool bar.
bool isChineseInterface();

// Paints the widget's style-sheet background (the style's plain-widget
// primitive); widgets that paint themselves call it first.
void drawStyledBackground(QWidget *widget);

// The caption under a tool-bar button ("newtoolbarbtntext" of the
// application style sheet), width by 18.
QPushButton *makeCaptionButton(const QString &text, int width, QWidget *parent);

// The white, grey-bordered header of the settings windows' choice boxes
// (CustomShadowCombox::setHeaderStyle), light grey under the pointer.
QString settingsBoxHeaderStyle();

// A checkable 84 x 52 choice button of the settings windows, drawn by the
// border images folder/name.png, name_hover.png and name_checked.png; its
// object name is name.
QPushButton *makePictureButton(const QString &folder, const QString &name, QWidget *parent);

// The shared tool tip of a tool-bar button, centred 30 px above the widget.
void showToolTipAbove(QWidget *widget, const QString &text);

} // namespace StudioWidgetLook

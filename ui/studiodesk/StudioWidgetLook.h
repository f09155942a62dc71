#pragma once

class QWidget;

// Small looks the studio's tool-bar widgets share.
namespace StudioWidgetLook {

// True for the interface languages "zh" and "zh-tw", which take the narrower
// fixed widths of the tool bar.
bool isChineseInterface();

// Paints the widget's style-sheet background (the style's plain-widget
// primitive); widgets that paint themselves call it first.
void drawStyledBackground(QWidget *widget);

} // namespace StudioWidgetLook

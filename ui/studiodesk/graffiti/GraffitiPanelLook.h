#pragma once

class QLabel;
class QWidget;

// The look the drawing tool bar's pop-up boxes share.
class GraffitiPanelLook
{
public:
    // The white panel with corners of 8 px, under the widget's own painting.
    static void paintPanel(QWidget *widget);
    // The 1 px light line between a box's sections.
    static QLabel *separator(QWidget *parent);
};

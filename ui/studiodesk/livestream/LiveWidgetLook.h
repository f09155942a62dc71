#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The buttons the live streaming windows share.
class LiveWidgetLook
{
public:
    // White with a grey border (a secondary action).
    static QString lightButtonStyle();
    // Blue (the main action).
    static QString blueButtonStyle();
    // A close button of side x side pixels with the close pictures.
    static QPushButton *closeButton(int side, QWidget *parent);
    // A 32 pixels high button as wide as its text in "Microsoft Yahei" 14 px, plus 34.
    static QPushButton *textButton(const QString &text, const QString &styleSheet, QWidget *parent);
};

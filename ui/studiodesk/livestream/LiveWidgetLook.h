#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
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
    // The 48 pixels high title bar of a live window, and its row.
    static QWidget *titleBar(QWidget *parent, QHBoxLayout **layout);
    // The title in 16 px dark text.
    static QLabel *titleLabel(const QString &text, QWidget *parent);
    // The 20 by 20 back arrow, named "backBtn".
    static QPushButton *backButton(QWidget *parent);
    // A close button of side x side pixels with the close pictures.
    static QPushButton *closeButton(int side, QWidget *parent);
    // A 32 pixels high button as wide as its text in "Microsoft Yahei" 14 px, plus 34.
    static QPushButton *textButton(const QString &text, const QString &styleSheet, QWidget *parent);
    // A flat link as wide as its content: an icon of iconSide pixels styled
    // by iconStyle, then text in pixelSize px, gap pixels apart.
    static QPushButton *linkButton(const QString &iconStyle, int iconSide, const QString &text, int pixelSize, int gap,
                                   QWidget *parent);
};

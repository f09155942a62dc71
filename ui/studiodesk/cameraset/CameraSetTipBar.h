#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

// The tip strip over the camera settings window: a warning or success line,
// centred 76 pixels below the top, with an OK button that keeps it up, or
// without one for three seconds.
class CameraSetTipBar
{
public:
    enum Style { Warning = 0, Success = 1 };

    // The strip and its timer are children of the window; hidden at first.
    void build(QWidget *window);
    void show(const QString &text, bool withButton, int width, int style);
    void hide();
    QWidget *strip() const { return m_pTipWidget; }
    // The colours of a Style.
    void setStyle(int style);

private:

    QWidget *m_pWindow = nullptr;
    QWidget *m_pTipWidget = nullptr;
    QLabel *m_pTipIconLabel = nullptr;
    QLabel *m_pTipTextLabel = nullptr;
    QPushButton *m_pTipButton = nullptr;
    QTimer *m_pTimer = nullptr;
};

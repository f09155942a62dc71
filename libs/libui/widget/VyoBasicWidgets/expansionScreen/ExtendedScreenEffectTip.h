#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QPropertyAnimation>
#include <QWidget>

class QLabel;

// A text tip over which a light sweep passes twice (2 s each, 1 s apart);
// 1 s after the second one and a 2 s wait it reports effectEnd and hides.
class VYOBASICWIDGETS_EXPORT ExtendedScreenEffectTip : public QWidget
{
    Q_OBJECT

public:
    ExtendedScreenEffectTip(const QString &text, QWidget *parent = nullptr);

    // Plays the sequence again from the first sweep; it does not show the tip.
    void startEffect();

signals:
    void effectEnd();

private:
    void afterSweep();

    QLabel *m_textLabel;
    QLabel *m_sweepLabel;
    QPropertyAnimation m_sweepAnimation;
    int m_sweepCount = 1;
};

#pragma once

#include <QAbstractAnimation>
#include <QPushButton>
#include <QVariant>

class QLabel;
class QPropertyAnimation;
class voiceDisplayBtnTestAccess;

// The small settings arrow beside a microphone or camera button: the arrow
// rises 4 px in 150 ms while the pointer is over the button, and stays up
// while its owner holds it.
class voiceDisplayBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit voiceDisplayBtn(QWidget *parent = nullptr);

    void startAnimationMove(bool up);
    void setHeld(bool held);

public slots:
    void slot_AnimateValueChanged(QVariant value);
    void slot_AnimateFinished();
    void slot_AnimateStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class ::voiceDisplayBtnTestAccess;

    void moveArrow();

    QLabel *m_pArrowLabel = nullptr;
    QPropertyAnimation *m_pAnimateHandle = nullptr;
    bool m_bMovingUp = false;
    bool m_bHeld = false;
    bool m_bHovered = false;
    int m_iArrowOffset = 8;
};

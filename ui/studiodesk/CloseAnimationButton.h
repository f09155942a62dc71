#pragma once

#include <QPushButton>

class QPropertyAnimation;

// The close button of the sketch tool bar: its cross turns half a circle
// (300 ms) when the pointer enters, painted by the button only while turning.
class CloseAnimationButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CloseAnimationButton(QWidget *parent = nullptr);

    bool isTurning() const { return m_bTurning; }

protected slots:
    void slotAnimating();
    void slotAnimationFinished();

protected:
    void enterEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bTurning = false;
    QPropertyAnimation *m_pAnimation = nullptr;
    QString m_strIconFolder;
};

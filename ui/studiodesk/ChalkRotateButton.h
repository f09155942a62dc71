#pragma once

#include "vyocommonlib/widgets/CustomToolButton.h"

class QPropertyAnimation;

// The chalk button of the drawing tool bars: a tool button that turns its
// icon once (300 ms) on request, painting the turning icon itself only while
// the turn runs. Square look: 36 x 36; circular look: 32 x 32, checkable and
// auto-exclusive, on a white disc while turning.
class ChalkRotateButton : public CustomToolButton
{
    Q_OBJECT

public:
    ChalkRotateButton(bool squareLook, QWidget *parent = nullptr);

    // A turn already running goes on undisturbed.
    void startRotateAnimation();
    // The fourth picture is not used.
    void setButtonStyle(const QString &normal, const QString &checked, const QString &hover, const QString &fourth);
    bool isTurning() const { return m_bTurning; }

protected slots:
    void slotAnimating();
    void slotAnimationFinished();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bSquareLook;
    bool m_bTurning = false;
    QPropertyAnimation *m_pAnimation = nullptr;
    QString m_strIconFolder;
};

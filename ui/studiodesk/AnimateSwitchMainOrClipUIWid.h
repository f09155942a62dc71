#pragma once

#include <QPixmap>
#include <QWidget>

class QPropertyAnimation;

// The vertical slide between the studio page and the clip page of the main
// window. It only plays two pictures the window grabbed: going to the clip
// page the clip picture comes down from above, going back it rises away.
class AnimateSwitchMainOrClipUIWid : public QWidget
{
    Q_OBJECT

public:
    explicit AnimateSwitchMainOrClipUIWid(QWidget *parent = nullptr);

    void setSwitchPixmaps(const QPixmap &mainPagePixmap, const QPixmap &clipPagePixmap);
    // 0 the studio page, 1 the clip page. A slide under way keeps its timing
    // and only takes the new target.
    void startSwitchAnimation(int iTargetIndex);

signals:
    void sig_stopAnimationToTargetPage(int iTargetIndex);

public slots:
    void slot_animationFinished();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int clipPageTop() const;

    int m_iTargetIndex = 0;
    QPixmap m_mainPagePixmap;
    QPixmap m_clipPagePixmap;
    QPropertyAnimation *m_pSlideAnimation = nullptr;
    float m_fProgress = 0;
    bool m_bAnimating = false;
};

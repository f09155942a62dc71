#pragma once

#include <QStackedWidget>

class AnimationWidgetTestAccess;
class QPropertyAnimation;

// A page stack whose page changes can slide horizontally: the page on show
// moves out to one side while the new one comes in from the other, over
// 500 ms. During a slide the stack's current index is still the old page;
// the target becomes current at the end.
class AnimationWidget : public QStackedWidget
{
    Q_OBJECT

public:
    explicit AnimationWidget(QWidget *parent = nullptr);

    // Returns the index of the new page.
    int addPage(QWidget *page);
    // An index outside the stack is ignored.
    void setCurrentPage(int index);

    // Slides to page index: from the right for any page but 0, from the left
    // for page 0. A start with another index during a slide ends that slide
    // at once first; the same index changes nothing. Out of range: logged.
    void startAnimation(int index);
    bool isAnimating() const;
    void finishAnimation();

    int targetIndex() const { return m_iTargetIndex; }
    // The frame the slide shows at this "targetWidth" (transparent when a
    // page is missing).
    QImage slideFrame() const;

protected slots:
    void slotAnimating();
    void slotAnimationOver();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ::AnimationWidgetTestAccess;

    bool m_bAnimating = false;
    QPropertyAnimation *m_pSlideAnimation = nullptr;
    int m_iTargetIndex = 0;
    int m_iSlideDirection = 1;
};

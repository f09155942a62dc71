#pragma once

#include <QWidget>

class QHBoxLayout;

// The starter guide: a floating card with a drop shadow that introduces
// channels to a new user. "Got it" closes it; "Learn more" hides it, asks the
// hub for the help menu and closes it. Deleted when closed.
class StarterUsherWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StarterUsherWidget(QWidget *parent);

    // The shadow's margins around the visible card.
    int shadowLeftMargin() const { return m_iShadowLeft; }
    int shadowTopMargin() const { return m_iShadowTop; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_pLayout = nullptr;
    int m_iShadowLeft = 9;
    int m_iShadowTop = 6;
    int m_iShadowRight = 11;
    int m_iShadowBottom = 14;
};

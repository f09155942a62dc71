#pragma once

#include <QWidget>

class QHBoxLayout;

// A white rounded card with a soft drop shadow in its margins; its row
// layout (layout()) holds the content, inset by the same margins.
class CommonShadowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CommonShadowWidget(QWidget *parent = nullptr);

    // Shows the card at its contents' size, above its siblings.
    void showOnTop();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_pLayout = nullptr;
    const int m_iLeft = 9;
    const int m_iTop = 6;
    const int m_iRight = 11;
    const int m_iBottom = 14;
};

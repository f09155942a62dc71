#pragma once

#include <QWidget>

// The small help button in the studio page's bottom-right corner. Its
// starter-tip flag marks a newcomer tip waiting behind it.
class HelpCenterBtn : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSide = 24;

    explicit HelpCenterBtn(QWidget *parent = nullptr);

    void setStarterTipFlag(int flag);
    int starterTipFlag() const { return m_nStarterTipFlag; }

signals:
    void sig_clicked();

protected:
    // The press is the button's: passed on, the main window would take it
    // for a window drag and the release would never come.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_nStarterTipFlag = 0;
    bool m_bPressed = false;
    QPoint m_pressPos;
};

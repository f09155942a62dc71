#pragma once

#include <QWidget>

class HelpCenterBtnTestAccess;
class QLabel;

// The small help button in the studio page's bottom-right corner: a picture
// label that swaps to its hover picture under the pointer. The starter-tip
// flag is kept for the newcomer tip's owner; the button only stores it.
class HelpCenterBtn : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSide = 24;

    explicit HelpCenterBtn(QWidget *parent = nullptr);

    void setStarterTipFlag(int flag) { m_nStarterTipFlag = flag; }

    // The button picture of that name in the help-centre picture folder.
    static QString picturePath(const QString &name);

signals:
    void sig_clicked();

protected:
    // The press is the button's: passed on, the main window would take it
    // for a window drag and the release would never come.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::HelpCenterBtnTestAccess;

    QLabel *m_pIconLabel = nullptr;
    int m_nStarterTipFlag = 0;
    bool m_bPressed = false;
    QPoint m_pressPos;
};

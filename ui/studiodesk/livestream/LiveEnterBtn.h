#pragma once

#include <QPushButton>

class QLabel;
class QMovie;

// The live picture button: its look comes from the application style sheet
// through the property "btntype" (1 start, 2 live); a small icon in its
// middle is still when idle and spins while the push connects.
class LiveEnterBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit LiveEnterBtn(QWidget *parent = nullptr);

    // 0 idle, 1 connecting, 2 live, 3 unavailable; other values change nothing.
    void setLiveState(int state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setBtnType(int type);

    QLabel *m_pIconLabel = nullptr;
    QMovie *m_pConnecting = nullptr;
};

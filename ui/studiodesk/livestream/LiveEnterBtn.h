#pragma once

#include <QPushButton>

// The live picture button: its look comes from the application style sheet
// through the property "btntype" (1 start, 2 live).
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
};

#pragma once

#include <QWidget>

class QLabel;

// The 38 x 60 handle of the clip editor's chunk slider: a "mm:ss" time label
// over the block picture.
class CustomSliderBlock : public QWidget
{
    Q_OBJECT

public:
    explicit CustomSliderBlock(QWidget *parent = nullptr);

    // Whole minutes and seconds of a time in ms; a negative time changes nothing.
    void setTime(int milliseconds);
    QString timeText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_pTimeLabel = nullptr;
    QLabel *m_pBlockLabel = nullptr;
};

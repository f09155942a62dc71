#pragma once

#include <QWidget>

// The "LIVE" badge the studio page lays over its scene while a push runs.
class LiveStreamingTipWid : public QWidget
{
    Q_OBJECT
public:
    explicit LiveStreamingTipWid(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

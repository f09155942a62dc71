#pragma once

#include "studiodesk/livestream/LiveChannelInfo.h"

#include <QPoint>
#include <QWidget>

// One platform of the platform choice: a card with the platform's name logo
// and its name under it. A click on the card chooses it.
class LivePlatformWidget : public QWidget
{
    Q_OBJECT
public:
    LivePlatformWidget(const LivePlatInfo &info, QWidget *parent = nullptr);

signals:
    void signalWillAddChannel(qlonglong platId, int platType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintLogoArea();

    QWidget *m_pLogoArea = nullptr;
    const LivePlatInfo m_platInfo;
    bool m_bHovered = false;
    bool m_bPressed = false;
    QPoint m_pressPos;
};

#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// Stands in a mirroring page's QR area while no QR code can be shown: a
// 120 by 120 square with a waiting picture (kind 0) or a refresh button
// (kind 1); any other kind shows the background only. The host decides
// which page shows and what a refresh does.
class noNetworkQRWidget : public QWidget
{
    Q_OBJECT

public:
    enum Kind { Waiting = 0, Refresh = 1 };

    noNetworkQRWidget(int kind, QWidget *parent);

signals:
    void sig_refreshButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildWaiting();
    void buildRefresh();

    const QString m_strBackground;
    QPushButton *m_pRefreshBtn = nullptr;
    QLabel *m_pLoadingLabel = nullptr;
    const int m_iKind;
};

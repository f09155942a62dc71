#pragma once

#include <QWidget>

class BannerWidget;
class QFrame;

// The publishing block of the navigation column: a divider line above the
// onboarding banner.
class PublishNavigateWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PublishNavigateWidget(QWidget *parent = nullptr);


public slots:
    void slotUpdateUI(bool bShow);

private:
    QFrame *m_pLine = nullptr;
    BannerWidget *m_pBanner = nullptr;
};

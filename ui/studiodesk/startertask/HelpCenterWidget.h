#pragma once

#include <QWidget>

// The help centre as a panel of the guidance pop-up: user guide, FAQ and
// contact rows on the support site of the user's region. A row opens its page
// and then signalClose.
class HelpCenterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HelpCenterWidget(QWidget *parent);

signals:
    void signalClose();

public slots:
    void slotOpenUserGuidePage();
    void slotOpenFAQPage();
    void slotOpenFeedbackPage();

private:
    QWidget *m_pContentWidget = nullptr;
};

#pragma once

#include <QWidget>

class QPushButton;

// The starter guide's content: the title, two lines of advice around a
// picture, and the "Got it" and "Learn more" buttons.
class StarterContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StarterContentWidget(QWidget *parent);

signals:
    void signalClose();
    void signalLearnMore();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildContent();
    QWidget *buildButtons();

    QWidget *m_pContentWidget = nullptr;
    QWidget *m_pButtonWidget = nullptr;
    QPushButton *m_pGotItBtn = nullptr;
    QPushButton *m_pLearnMoreBtn = nullptr;
};

#pragma once

#include <QWidget>

class QLabel;

// The upload-queue pop-up that "My Videos" opens: 402 wide on its
// background picture, closing on a press outside it. Its owner places it.
class CPublishQueueWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CPublishQueueWidget(QWidget *parent = nullptr);

signals:
    // The pop-up changed its size while shown: the owner places it again.
    void sigRefresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_pEmptyLabel = nullptr;
};

#pragma once

#include <QFrame>

class QVBoxLayout;

// The frame that holds the studio page's left pane in the zoom view; the
// page shows it from the brand button and places it.
class FloatLeftContainer : public QFrame
{
    Q_OBJECT

public:
    explicit FloatLeftContainer(QWidget *parent = nullptr);

    void addContentWidget(QWidget *widget);
    void removeContentWidget(QWidget *widget);

private:
    QVBoxLayout *m_pContentLayout = nullptr;
};

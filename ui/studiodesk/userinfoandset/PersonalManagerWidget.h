#pragma once

#include <QPoint>
#include <QWidget>

// The personal and team account panel. It shows itself once the owner's
// event loop runs, asks the owner where to open, and deletes itself when it
// closes.
class PersonalManagerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PersonalManagerWidget(QWidget *parent = nullptr);

signals:
    // pos: the global top-left corner of the user status widget; the owner
    // leaves it at (0, 0) when there is none.
    void signalGetBaseLocation(QPoint &pos);

protected:
    void showEvent(QShowEvent *event) override;
};

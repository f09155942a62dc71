#pragma once

#include <QPixmap>
#include <QWidget>

// The translucent picture a list drag carries under the pointer: a child of
// the list it moves in, sized to its picture; closing it deletes it.
class DragWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DragWindow(QWidget *parent);
    ~DragWindow() override;

    // A null picture changes nothing.
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};

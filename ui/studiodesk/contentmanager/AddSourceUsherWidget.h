#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>

// The "Add Source" tile that ends an area's strip. Passive: it only reports
// clicks; its area decides what a click does and disables the tile when the
// area is full, after which the tile answers the pointer with the limit tip.
class AddSourceUsherWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddSourceUsherWidget(QWidget *parent);

    void setAddEnabled(bool enabled);
    bool isAddEnabled() const { return m_bEnabled; }

signals:
    void signalHoverAddSource();
    void signalLeaveAddSource();
    void signalClickedAddSource();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bEnabled = true;
    QPointF m_pressPos;
    bool m_bHovered = false;
    QString m_strIconFolder = QStringLiteral(":/res/resources/newui/channel");
};

#pragma once

#include <QLabel>

namespace VyoPainterBase {

// The pencil that follows a remote author's stroke: a 22 x 22 transparent
// child of the board view, painted only while shown.
class CursorLabel : public QLabel
{
public:
    explicit CursorLabel(QWidget *parent);

    quint64 lastShownTime() const { return m_lastShownTime; }
    void setLastShownTime(quint64 time) { m_lastShownTime = time; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint64 m_lastShownTime = 0;
};

} // namespace VyoPainterBase

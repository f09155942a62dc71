#pragma once

#include <QPointer>

class QProgressBar;
class QRect;
class QWidget;

namespace VyoPainterBase {

// The progress bar of a board's bulk replay: made once, hidden, as a child
// of the board widget, 320 x 18 in the middle of the area it is placed in.
// Deleted with its holder. Interface thread only.
class BoardProgressBar
{
public:
    BoardProgressBar() = default;
    ~BoardProgressBar();
    BoardProgressBar(const BoardProgressBar &) = delete;
    BoardProgressBar &operator=(const BoardProgressBar &) = delete;

    // Makes the bar when there is none, then places it.
    void create(QWidget *parent, const QRect &area);
    // Nothing without a bar.
    void place(const QRect &area);
    QProgressBar *bar() const;

private:
    QPointer<QProgressBar> m_bar;
};

} // namespace VyoPainterBase

#pragma once

#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QTest>

// The first argument of every recorded emission, as ints.
inline QList<int> reportedInts(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).toInt();
    return out;
}

// Runs write-pad operations by letter: n next, b back, s confirm, r reset.
// Works on any picker with the four navigation operations.
template <typename Picker>
void runWritePad(Picker &picker, const QString &ops)
{
    for (const QChar op : ops) {
        switch (op.toLatin1()) {
        case 'n': picker.nextWritePadSelect(); break;
        case 'b': picker.backWritePadSelect(); break;
        case 's': picker.sureWritePadSelect(); break;
        case 'r': picker.resetWritePadSelect(); break;
        default: QFAIL("unknown write-pad operation");
        }
    }
}

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

// Sends one mouse event straight to the widget; moves carry the held button.
inline void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons held = Qt::NoButton)
{
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        held |= button;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The widget's own painting at its own coordinates, on transparent. A masked
// widget renders the bounding box of its mask at the target offset, so the
// offset puts that box back in place.
inline QImage paintedWidget(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QPoint offset = widget.mask().isEmpty() ? QPoint() : widget.mask().boundingRect().topLeft();
    widget.render(&image, offset, QRegion(), QWidget::DrawChildren);
    return image;
}

#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QDialog>
#include <QPoint>
#include <QString>

class QLabel;

// A dark rounded tool tip with a small arrow and a word-wrapped white text.
// It closes, and so deletes itself, as soon as it loses activation: an owner
// that keeps a pointer to it must hold it guarded.
class VYOCOMMONLIB_EXPORT customWrapTextToolTip : public QDialog
{
public:
    enum directionType
    {
        ArrowLeft = 0,     // on the left edge, pointing left
        ArrowBottom = 1,   // on the bottom edge near the right end, pointing down
    };

    // The one-line form: arrow on the left, 30 px high.
    explicit customWrapTextToolTip(QWidget *parent = nullptr);
    // The wrapping form: a label of textWidth that grows in height with its text.
    customWrapTextToolTip(directionType direction, int textWidth, QWidget *parent, int rightMargin);

    // Sets the text and fits the tool tip to it.
    void setText(const QString &text);
    // A one-line tool tip that owns itself, shown with its top-left at pos.
    static void popup(const QPoint &pos, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initWindow();

    QLabel *m_pLabel = nullptr;
    directionType m_direction = ArrowLeft;
};

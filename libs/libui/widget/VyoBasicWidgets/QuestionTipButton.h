#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QPushButton>
#include <QStringList>

// A 14 x 14 question mark that shows its help lines on a dark arrowed tip
// beside it while the mouse is over the button or the tip, or after a click;
// the tip hides when the mouse leaves both or the tip loses the focus.
class VYOBASICWIDGETS_EXPORT QuestionTipButton : public QPushButton
{
    Q_OBJECT

public:
    // The arrow names the tip's side that points at the button; the offset
    // goes to the tip's painted arrow (negative centres it).
    QuestionTipButton(const QStringList &texts, QWidget *parent, Qt::ArrowType arrow, int arrowOffset);
    ~QuestionTipButton() override;


protected slots:
    void showHelp();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_tip;
    Qt::ArrowType m_arrow;
};

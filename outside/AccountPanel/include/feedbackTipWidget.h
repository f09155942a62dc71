#pragma once

#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

// The studio's one short-lived notice: a small top-level window with an icon
// and a line of text that hides itself after the given time. Callers either
// let it show itself at a point or fill it, then place, show and raise it.
class feedbackTipWidget : public QWidget
{
    Q_OBJECT

public:
    enum icon_type { ICON_SUCCESS = 0, ICON_ERROR = 1 };

    // The shared notice, made on first use; it lives until the program ends.
    static feedbackTipWidget *getInstance();
    // Fills the notice and shows it with its top-left corner at pos.
    static void popupWidget(const QPoint &pos, QWidget *parent, icon_type type, const QString &text, int msec);
    // Fills the notice without showing it; the caller places and shows it.
    // msec: how long it stays once shown.
    static void popupWidgetNeedManualShow(QWidget *parent, icon_type type, const QString &text, int msec);
    static void hideText();

    QString text() const;
    icon_type iconType() const { return m_iconType; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    feedbackTipWidget();
    void fill(icon_type type, const QString &text, int msec);

    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
    QTimer m_hideTimer;
    icon_type m_iconType = ICON_SUCCESS;
};

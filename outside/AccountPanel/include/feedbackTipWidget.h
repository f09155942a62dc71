#pragma once

#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class feedbackTipWidgetTestAccess;
class QPushButton;

// The studio's one short-lived notice: a small top-level window with an icon
// and a line of text that hides itself after the given time, counted from
// when it shows that text, or at a click. Callers either let it show itself
// at a point or fill it, then place, show and raise it.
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
    // Fills the notice with a close button and a try-again button labelled
    // buttonText, without showing it; msec 0 or less keeps it until closed.
    static void popupWidgetWithCloseAndTryBtn(QWidget *parent, icon_type type, const QString &text,
                                              const QString &buttonText, int msec);
    static void hideText();

    QString text() const;

signals:
    // The try-again button was pressed; every listener hears it.
    void sig_tryAgainClicked();

protected:
    void showEvent(QShowEvent *event) override;
    // A click closes a notice that is not kept until closed.
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class ::feedbackTipWidgetTestAccess;

    feedbackTipWidget();
    void fill(icon_type type, const QString &text, int msec, const QString &tryText = QString());

    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
    QPushButton *m_pTryButton = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QTimer m_hideTimer;
    icon_type m_iconType = ICON_SUCCESS;
    bool m_bStays = false;   // shown until closed
};

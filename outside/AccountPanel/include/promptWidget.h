#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// A small prompt: a title row with a close button, a text and two buttons.
// The caller decides what the buttons do through the signals; the close
// button closes the prompt.
class promptWidget : public QWidget
{
    Q_OBJECT

public:
    explicit promptWidget(QWidget *parent = nullptr);

    void setCloseBtnShow(bool show);
    // Fills the prompt. showLeftBtn: the left button is shown (a notice has
    // the right one alone); showNow: the prompt is shown and raised, else it
    // is only laid out for a later show().
    void showWidget(const QString &title, const QString &text, const QString &leftBtnText,
                    const QString &rightBtnText, bool showLeftBtn, bool showNow);

    QString titleText() const;

signals:
    void leftBtnClicked();
    void rightBtnClicked();
    // The close button was pressed or the window was closed.
    void signal_close();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_pTitleLabel = nullptr;
    QLabel *m_pContentLabel = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QPushButton *m_pLeftBtn = nullptr;
    QPushButton *m_pRightBtn = nullptr;
};

#pragma once

#include <QPushButton>
#include <QString>

class QLabel;
class QMovie;

// A push button with a spinner before its caption: while processing it shows
// the turning spinner, greys the caption and takes no clicks.
class FinishRecordBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit FinishRecordBtn(QWidget *parent = nullptr);

    void setText(const QString &text);
    // True: processing (busy); false: ready for the next click.
    void setBtnEnabled(bool processing);
    bool isReady() const { return m_bReady; }

    bool isSpinning() const;

protected:
    // The style sheet's background first, then the button itself.
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_pSpinnerLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
    QMovie *m_pSpinner = nullptr;
    bool m_bReady = true;
};

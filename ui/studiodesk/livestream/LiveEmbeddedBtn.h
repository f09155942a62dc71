#pragma once

#include <QPushButton>
#include <QString>

class LiveEmbeddedBtnTestAccess;
class QLabel;
class QMovie;

// The wide start and stop button of the stream settings window: an icon and
// a text whose look comes from the application style sheet through the
// property "btntype" (1 start, 2 live); while the push connects the icon
// spins and the button is disabled.
class LiveEmbeddedBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit LiveEmbeddedBtn(QWidget *parent = nullptr);

    void setBtnTexts(const QString &startText, const QString &stopText, const QString &connectingText);
    // 1 start, 2 live; any other type only clears the living flag.
    void setBtnType(int type);
    // Leaving the connecting look keeps the text: the owner sets the type next.
    void setConnecting(bool connecting);
    bool isLiving() const { return m_bLiving; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::LiveEmbeddedBtnTestAccess;

    void applyType(int type);
    void showStartIcon();

    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
    QMovie *m_pConnecting = nullptr;
    QString m_strStartText;
    QString m_strStopText;
    QString m_strConnectingText;
    bool m_bLiving = false;
};

#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QPoint>
#include <QWidget>

class QLabel;

// The clickable face of CustomShadowCombox: the current text and an arrow.
class VYOCOMMONLIB_EXPORT CustomComboxHeader : public QWidget
{
    Q_OBJECT

public:
    explicit CustomComboxHeader(QWidget *parent = nullptr);
    CustomComboxHeader(bool smallStyle, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    // true: the arrow points up (the list opened above).
    void setIconState(bool up);
    // "%1" in the sheet stands for the header's object name.
    void setCustomStyle(const QString &styleSheet);
    void setCustomTextStyle(const QString &styleSheet);

signals:
    void signalClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();

    QLabel *m_pArrowLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
    bool m_bSmallStyle = false;
    QPoint m_pressPos;
    QPoint m_releasePos;
    bool m_bPressed = false;
};

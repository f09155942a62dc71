#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

// An icon label and a text label side by side whose style sheets follow the
// button's look: normal, hover, pressed or disabled. A look without a style
// keeps the previous one. It has its own enabled flag and click signal.
class VYOCOMMONLIB_EXPORT CustomizeIconButton : public QWidget
{
    Q_OBJECT

public:
    CustomizeIconButton(QSize iconSize, const QString &text, int spacing, QWidget *parent = nullptr,
                        bool centred = false);

    void setIconImage(const QString &normal, const QString &hover, const QString &pressed, const QString &disabled);
    void setTextStyle(const QString &normal, const QString &hover, const QString &pressed, const QString &disabled);
    void setOveralStyle(const QString &normal, const QString &hover, const QString &pressed,
                        const QString &disabled);
    // The button's own flag: Qt still delivers events, the button ignores them.
    void setEnabled(bool enabled);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum Look { Normal, Hover, Pressed, Disabled, LookCount };

    Look currentLook() const;
    void updateUI();

    QLabel *m_iconLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QSize m_iconSize;
    QString m_text;
    int m_spacing;
    QString m_overallStyles[LookCount];
    QString m_iconStyles[LookCount];
    QString m_textStyles[LookCount];
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_enabled = true;
    QPoint m_pressPos;
};

#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class VirtualButtonTestAccess;

// A tile drawn from one of four SVG pictures (normal, hover, checked,
// disabled) that checks itself when clicked. It never unchecks itself; while
// checked or disabled a click does nothing. Labels linked to it are enabled
// and disabled with it.
class VirtualButton : public QWidget
{
    Q_OBJECT

public:
    VirtualButton(const QString &normalSvg, const QString &hoverSvg, const QString &checkedSvg,
                  const QString &disabledSvg, QWidget *parent = nullptr);

    void setChecked(bool checked);
    bool isChecked() const { return m_bChecked; }
    void setButtonEnabled(bool enabled);
    bool isHovered() const { return m_bHovered; }
    void addLinkedWidget(QLabel *label);
    // The picture the next paint draws.
    QString currentSvg() const;

signals:
    void signalClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::VirtualButtonTestAccess;

    bool m_bHovered = false;
    bool m_bChecked = false;
    bool m_bEnabled = true;
    QList<QLabel *> m_linkedWidgets;
    QPoint m_pressPos;
    QString m_strNormalSvg;
    QString m_strHoverSvg;
    QString m_strCheckedSvg;
    QString m_strDisabledSvg;
};

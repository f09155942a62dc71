#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

// One 184 x 107 card of a guide: an icon over a title and a one-line
// explanation, on a card whose inner picture follows the pointer. A click
// reports the card's top centre on the screen, where a guide opens a list.
class UsherItemWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 184;
    static constexpr int kHeight = 107;

    UsherItemWidget(QString iconPath, QString title, QString subtitle, QWidget *parent);

    QString title() const { return m_strTitle; }
    QString iconPath() const { return m_strIconPath; }

signals:
    void signalClicked(QPoint gPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initUI();

    QString m_strIconPath;
    QString m_strTitle;
    QString m_strSubtitle;
    QWidget *m_pContentWidget = nullptr;
    bool m_bPressed = false;
    QPoint m_pressPos;
};

#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class SourceOptionWidget2TestAccess;

// One row of a vertical option list: a 32 px icon beside a title and a
// subtitle, and an arrow when the option opens a list. White, or #F4F4F4
// while hovered; the owner may set the hovered look itself (it keeps an
// option marked while the pointer is on the option's list).
class SourceOptionWidget2 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 274;
    static constexpr int kHeight = 52;

    SourceOptionWidget2(QString iconPath, QString title, QString subtitle, QWidget *parent, bool showArrow);

    // Repaints; sends nothing.
    void setHoverState(bool hovered);
    bool isHovered() const { return m_bHovered; }
    // The option's top-right corner on the screen, where a list opens.
    QPoint globalAnchorPos() const;

signals:
    void signalClicked(QPoint gPos);
    void signalHoverOnOption(QPoint gPos);
    void signalLeaveOption();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::SourceOptionWidget2TestAccess;

    void initUI();
    void initContent();

    QWidget *m_pContentWidget = nullptr;
    QString m_strIconPath;
    QString m_strTitle;
    QString m_strSubtitle;
    bool m_bShowArrow = false;
    bool m_bHovered = false;
    bool m_bPressed = false;
    QPoint m_pressPos;
};

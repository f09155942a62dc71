#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

// The picture tip of the newcomer rewards. A click (not a drag) asks for the
// guidance pop-up and closes the tip; deleted when closed.
class StarterTaskTipWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StarterTaskTipWidget(QWidget *parent);

    QString imagePath() const { return m_strImagePath; }

signals:
    void signalShowGuianceWidget();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const QString m_strResDir = QStringLiteral(":/surface/resources/surface/usher");
    QString m_strImagePath;
    bool m_bPressed = false;
    QPoint m_pressPos;
};

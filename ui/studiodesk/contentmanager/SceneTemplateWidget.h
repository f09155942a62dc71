#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class SceneTemplateWidgetTestAccess;

// One tile of the template picker: the template's picture with its name under
// it. A click (a release close to the press) asks for a scene of the template.
class SceneTemplateWidget : public QWidget
{
    Q_OBJECT

public:
    SceneTemplateWidget(int patternNo, QWidget *parent);

signals:
    void signalAddSceneByPattern(int patterNo);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::SceneTemplateWidgetTestAccess;

    void initData();
    void initUI(const QString &pictureName);

    bool m_bHovered = false;
    bool m_bPressed = false;
    QPoint m_pressPos;
    int m_patternNo = 0;
    QString m_templateName;
    QPixmap m_hoverBackground;
    QLabel *m_pictureLabel = nullptr;
    QString m_iconDir = QStringLiteral(":/res/resources/newui/scene/");
};

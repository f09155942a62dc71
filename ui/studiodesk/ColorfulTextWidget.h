#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

// One line of text filled with a three-colour reflected gradient; the widget
// is exactly as large as the text.
class ColorfulTextWidget : public QWidget
{
    Q_OBJECT

public:
    ColorfulTextWidget(const QString &text, const QFont &font, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QString m_strText;
    const QFont m_font;
};

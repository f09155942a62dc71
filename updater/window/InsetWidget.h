#pragma once

#include <QPixmap>
#include <QWidget>

// The card of the update window: the product picture (Chinese for "zh" and
// "zh-tw", else English) that carries the page's content, under the title
// bar and the progress area.
class InsetWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 620;
    static constexpr int Height = 380;

    explicit InsetWidget(const QString &language, QWidget *parent = nullptr);

    static QString picturePath(const QString &language);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

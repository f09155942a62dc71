#pragma once

#include <QPushButton>
#include <QSize>
#include <QString>

// A push button that draws an SVG icon beside its text, the pair centred (or
// at the left), the icon faded when disabled. Without a path or a size it is
// a plain push button. The file is read at every paint. Interface thread.
class SvgIconButton : public QPushButton
{
public:
    explicit SvgIconButton(const QString &text, QWidget *parent = nullptr);
    explicit SvgIconButton(QWidget *parent = nullptr);

    void setSvgIcon(const QString &path, const QSize &size, Qt::Alignment alignment = Qt::AlignHCenter);
    // Where the icon goes inside the contents rectangle for the current text.
    QRect iconRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_svgPath;
    QSize m_iconSize;
    Qt::Alignment m_iconAlignment = Qt::AlignHCenter;
};

// Shows the SVG at path as a label's picture.
void applySvgIconToLabel(QWidget *widget, const QString &path);

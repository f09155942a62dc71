#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QFrame>
#include <QImage>

// The round 48 x 48 expansion screens button: a press reports it, and it
// shows a second picture while the host says there is new content.
class VYOBASICWIDGETS_EXPORT ExpansionScreenButton : public QFrame
{
    Q_OBJECT

public:
    explicit ExpansionScreenButton(QWidget *parent = nullptr);

public slots:
    void onExpansionDataChanged(bool dataChanged, bool hasData);

signals:
    void sigClientScreenClicked();

protected:
    // The SVG rendered into a transparent 34 x 34 image at the device pixel ratio.
    QImage getImage(const QString &path) const;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_currentImage;
    QImage m_normalImage;
    QImage m_messageImage;
};

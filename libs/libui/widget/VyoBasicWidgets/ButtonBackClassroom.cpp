#include "ButtonBackClassroom.h"

#include <QHBoxLayout>
#include <QLabel>

ButtonBackClassroom::ButtonBackClassroom(QWidget *window, double scale, QWidget *parent)
    : QPushButton(parent)
    , m_window(window)
    , m_imageLabel(new QLabel(this))
{
    m_imageLabel->setObjectName(QStringLiteral("imageLable"));
    setStyleSheet(QStringLiteral(
        "QPushButton{background: transparent;padding:0px;margin:0px;border:none;"
        "image:url(:/images/CircleBar/restore_background.svg);}"
        "QLabel#imageLable{border:none;image:url(:/images/CircleBar/backClassroom.svg);}"));
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_imageLabel);
    updateScale(scale);
    connect(this, &QPushButton::clicked, this, &ButtonBackClassroom::enterClassroom);
    hide();
}

void ButtonBackClassroom::updateScale(double scale)
{
    setFixedSize(int(40 * scale), int(40 * scale));
    m_imageLabel->setFixedSize(int(30 * scale), int(30 * scale));
    if (layout())
        layout()->setContentsMargins(int(6 * scale), int(5 * scale), int(4 * scale), int(5 * scale));
}

void ButtonBackClassroom::enterClassroom()
{
    if (m_window)
        m_window->showFullScreen();
    hide();
}

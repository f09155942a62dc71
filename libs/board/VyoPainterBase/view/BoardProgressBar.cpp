/*
 * Creates a styled progress bar on first use and keeps it centred in a given area.
 */
#include "BoardProgressBar.h"

#include <QFile>
#include <QProgressBar>

namespace VyoPainterBase {

namespace {

const int kWidth = 320;
const int kHeight = 18;

} // namespace

BoardProgressBar::~BoardProgressBar()
{
    // If the parent widget was destroyed first, it deleted the bar and the QPointer is null, which
    // makes this delete harmless.
    delete m_bar.data();
}

QProgressBar *BoardProgressBar::bar() const
{
    return m_bar.data();
}

void BoardProgressBar::create(QWidget *parent, const QRect &area)
{
    if (!m_bar) {
        m_bar = new QProgressBar(parent);
        QFile style(QStringLiteral(":/images/loadedb.qss"));
        if (style.open(QIODevice::ReadOnly))
            m_bar->setStyleSheet(QString::fromUtf8(style.readAll()));
        m_bar->setRange(0, 100);
        m_bar->hide();
    }
    place(area);
}

void BoardProgressBar::place(const QRect &area)
{
    if (!m_bar)
        return;
    const QPoint centre = area.center();
    m_bar->setFixedSize(kWidth, kHeight);
    // A centre of (400, 300) puts the top left corner at (240, 291).
    m_bar->setGeometry(centre.x() - kWidth / 2, centre.y() - kHeight / 2, kWidth, kHeight);
}

} // namespace VyoPainterBase

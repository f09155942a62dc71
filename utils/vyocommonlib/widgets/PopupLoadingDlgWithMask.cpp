/*
 * Shows a waiting box, an animation above a line of text, in the middle of a larger, faintly
 * greyed dialog. The constructor builds the box through initWidget(), showEvent() starts the
 * animation, and the destructor stops and frees it.
 */
#include "PopupLoadingDlgWithMask.h"

#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QVBoxLayout>

PopupLoadingDlgWithMask::PopupLoadingDlgWithMask(const QSize &dialogSize, const QSize &boxSize, const QString &text,
                                                 QWidget *parent)
    : BaseMoveDialog(parent, false, true, true)
    , m_strText(text)
{
    setObjectName(QStringLiteral("popuploadingdlgwithmask"));
    setFixedSize(dialogSize);
    setWindowFlags(windowFlags() | Qt::Tool);
    // The dialog deletes itself when closed, so it has to be created with new, and pointers to it
    // end with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // The margins centre the box: a dialog 300 wide with a box 120 wide gets 90 on each side.
    const int horizontal = (dialogSize.width() - boxSize.width()) / 2;
    const int vertical = (dialogSize.height() - boxSize.height()) / 2;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
    layout->setSpacing(0);
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("loadingBox"));
    box->setFixedSize(boxSize);
    initWidget(box);
    layout->addWidget(box);
}

PopupLoadingDlgWithMask::~PopupLoadingDlgWithMask()
{
    if (m_pMovie && m_pMovie->state() == QMovie::Running)
        m_pMovie->stop();
    // The movie has no parent and QLabel does not take ownership of it, so it is freed here.
    delete m_pMovie;
}

void PopupLoadingDlgWithMask::initWidget(QWidget *box)
{
    // A sheet without a selector also applies to the children, so the animation label gets the
    // white background too.
    box->setStyleSheet(QStringLiteral("background:#FFFFFF;border-radius:10px;border:0px solid #FFFFFF;"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(23, 12, 23, 17);
    layout->setSpacing(4);
    // This stretch and the one at the end share the spare height and keep both rows together in
    // the middle.
    layout->addStretch();
    m_pAnimationLabel = new QLabel(box);
    m_pAnimationLabel->setObjectName(QStringLiteral("loadingAnimation"));
    m_pAnimationLabel->setFixedSize(50, 50);
    m_pMovie = new QMovie(QStringLiteral(":/surface/resources/surface/live/connecting.gif"));
    // Scales the frames to the label's fixed 50 by 50, so the label's size must be set first.
    m_pMovie->setScaledSize(m_pAnimationLabel->size());
    m_pAnimationLabel->setMovie(m_pMovie);
    layout->addWidget(m_pAnimationLabel);
    auto *label = new QLabel(m_strText, box);
    label->setObjectName(QStringLiteral("loadingText"));
    label->setFixedHeight(20);
    label->setStyleSheet(QStringLiteral("QLabel \n{ \n background: transparent;font-size: 12px;\n font-weight: Normal; "
                                        "\n color: #666666; \n text-align: center; \n}"));
    layout->addWidget(label);
    layout->addStretch();
}

void PopupLoadingDlgWithMask::showEvent(QShowEvent *event)
{
    if (m_pAnimationLabel && m_pMovie) {
        m_pAnimationLabel->setMovie(m_pMovie);
        // Starting a movie that already runs changes nothing, so repeated shows do no harm to the
        // animation.
        m_pMovie->start();
    }
    BaseMoveDialog::showEvent(event);
}

void PopupLoadingDlgWithMask::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    // An alpha of 30 out of 255 is about 12 percent grey. The box is a child and is painted
    // afterwards, so it stays white.
    painter.fillRect(rect(), QColor(128, 128, 128, 30));
    // Only one painter may be active on a widget, so this one ends before the base class paints.
    painter.end();
    BaseMoveDialog::paintEvent(event);
}

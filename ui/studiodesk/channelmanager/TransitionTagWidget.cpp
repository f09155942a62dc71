/*
 * Lays out one row with a kind picture, a file name and a delete button, and passes the button's
 * click on as a signal without acting on it. The full name is kept in m_strText, while the label
 * holds only what fits: an event filter shortens the name again whenever the label is resized,
 * including when the delete area appears or disappears.
 */
#include "TransitionTagWidget.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

struct TagFlag
{
    int fileType;
    const char *flag;
};

// Several file types share one picture: 5, 12 and 15 all give "image".
const TagFlag kTagFlags[] = {
    {1, "ppt"},   {8, "ppt"},    {2, "word"},   {9, "word"},   {3, "epub"},  {10, "epub"},
    {4, "pdf"},   {11, "pdf"},   {5, "image"},  {12, "image"}, {15, "image"}, {6, "audio"},
    {13, "audio"}, {7, "video"}, {14, "video"},
};

} // namespace

// With an empty ext the name stands alone; otherwise "notes" and "pdf" become "notes.pdf".
TransitionTagWidget::TransitionTagWidget(int fileType, const QString &name, const QString &ext, QWidget *parent)
    : QWidget(parent)
    , m_iFileType(fileType)
    , m_strText(ext.isEmpty() ? name : QStringLiteral("%1.%2").arg(name, ext))
{
    setFixedSize(m_iWidth, m_iHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setFixedSize(16, 16);
    m_pIconLabel->setStyleSheet(getIconStyle());

    m_pNameLabel = new QLabel(this);
    // Without this, QLabel could take a file name that looks like markup for rich text.
    m_pNameLabel->setTextFormat(Qt::PlainText);
    m_pNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameFont = font();
    // The font is kept as a member because eventFilter measures with it; the label must use the
    // same one or the shortened text would not fit.
    m_nameFont.setPixelSize(12);
    m_pNameLabel->setFont(m_nameFont);
    m_pNameLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent; border:none; color:#222222;}"));
    // The label has no text yet; its first resize event fills it in.
    m_pNameLabel->installEventFilter(this);

    m_pDeleteArea = new QWidget(this);
    m_pDeleteArea->setObjectName(QStringLiteral("transitionTagDelete"));
    m_pDeleteArea->setFixedWidth(14);
    auto *deleteLayout = new QHBoxLayout(m_pDeleteArea);
    deleteLayout->setContentsMargins(0, 0, 0, 0);
    deleteLayout->setSpacing(0);
    m_pDeleteButton = new QPushButton(m_pDeleteArea);
    m_pDeleteButton->setFixedSize(14, 14);
    m_pDeleteButton->setCursor(Qt::PointingHandCursor);
    m_pDeleteButton->setFocusPolicy(Qt::NoFocus);
    m_pDeleteButton->setStyleSheet(QStringLiteral("QPushButton{background:transparent; image:url(%1/delete14.svg);} \n"
                                                  "QPushButton:hover{background:transparent; "
                                                  "image:url(%1/delete14_hover.svg);}")
                                       .arg(m_strIconFolder));
    deleteLayout->addWidget(m_pDeleteButton);
    connect(m_pDeleteButton, &QPushButton::clicked, this, &TransitionTagWidget::signalDeleteTransitionNode);

    layout->addWidget(m_pIconLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_pNameLabel, 1, Qt::AlignVCenter);
    layout->addWidget(m_pDeleteArea, 0, Qt::AlignVCenter);
}

void TransitionTagWidget::setDeleteVisible(bool visible)
{
    // The layout skips a hidden area, so the name gets its width and the spacing: 156 - 16 - 6 =
    // 134 pixels instead of 114.
    m_pDeleteArea->setVisible(visible);
}

QString TransitionTagWidget::flagName(int fileType)
{
    for (const TagFlag &entry : kTagFlags) {
        if (entry.fileType == fileType)
            return QLatin1String(entry.flag);
    }
    return QString();
}

QString TransitionTagWidget::getIconStyle() const
{
    const QString flag = flagName(m_iFileType);
    // No picture rather than one that does not exist.
    if (flag.isEmpty()) {
        qInfo() << "file type unexpected!";
        return QStringLiteral("QLabel{ background:transparent;}");
    }
    // File type 9 gives "word" and so the picture word_flag.svg in the icon folder.
    return QStringLiteral("QLabel{ background:transparent; image:url(%1/%2_flag.svg);}").arg(m_strIconFolder, flag);
}

QString TransitionTagWidget::shownName() const
{
    // This is the text as displayed, possibly shortened, not the full name.
    return m_pNameLabel->text();
}

bool TransitionTagWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Always starts from the full name, so a wider label gets back the letters a narrow one lost.
    if (watched == m_pNameLabel && event->type() == QEvent::Resize)
        m_pNameLabel->setText(QFontMetrics(m_nameFont).elidedText(m_strText, Qt::ElideMiddle, m_pNameLabel->width()));
    return QWidget::eventFilter(watched, event);
}

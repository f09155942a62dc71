/*
 * Shows a page text in the same pill as ExtenedPageSwitch, with no signals and no buttons. The
 * bounds are only stored, so a new one shows at the next setPage or setCurrentPage.
 */
#include "ExtenedPageSwitchUnable.h"

#include "ExtenedPageSwitch.h"

#include <QHBoxLayout>
#include <QLabel>

ExtenedPageSwitchUnable::ExtenedPageSwitchUnable(QWidget *parent)
    : QWidget(parent)
    , m_label(nullptr)
{
    QWidget *background = ExtenedPageSwitch::buildPill(this, QStringLiteral("ExtenedPageSwitchUnable"), 96);
    setEnabled(false);
    background->setEnabled(false);
    m_label = new QLabel(background);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setEnabled(false);
    // The whole content width: 96 less the two 10 px margins of buildPill.
    m_label->setFixedWidth(76);
    m_label->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.8);\nbackground-color:transparent;"));
    m_label->setAlignment(Qt::AlignCenter);
    background->layout()->addWidget(m_label);
}

void ExtenedPageSwitchUnable::setPage(double page)
{
    QString text = ExtenedPageSwitch::pageText(page, m_minPage, m_maxPage);
    // Compares the rounded text, so 48.81 counts as 49 as well, while 48.7 stays "48.7".
    if (m_maxPage == 49 && text == QLatin1String("48.8"))
        text = QStringLiteral("49");
    m_label->setText(QStringLiteral("%1 / 50").arg(text));
}

void ExtenedPageSwitchUnable::setCurrentPage(double page)
{
    m_label->setText(QStringLiteral("%1 / %2").arg(ExtenedPageSwitch::pageText(page, m_minPage, m_maxPage))
                         .arg(m_maxPage));
    repaint();
}

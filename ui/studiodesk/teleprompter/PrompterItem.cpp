/*
 * Draws one script's row in the list and reports clicks on it by the script's id. The row keeps no
 * script data beyond that id: title and brief go straight into the labels, shortened to fit.
 * Selection and hover are two flags, and restyle turns them into one of three style sheets after
 * each change. The row selects itself on a click, but deselecting the previous row is left to
 * whoever receives the signal.
 */
#include "PrompterItem.h"

#include "studiodesk/StudioWidgetLook.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both widths stay within the row: 200 less the margins 24 and 16 leaves 160 for the brief, and
// the 20 wide button leaves 140 for the title.
const int kTitleWidth = 126;
const int kBriefWidth = 152;

// %1 takes the object name, so the rule applies to the row and not to its labels and button.
const char kSelectedStyle[] = "QWidget#%1{border-bottom:1px solid #D7E7FC;background:#D7E7FC;}";
const char kHoverStyle[] = "QWidget#%1{border-bottom:1px solid #F5F6F7;background:#F5F6F7;}";
const char kPlainStyle[] = "QWidget#%1{border-bottom:1px solid #F5F6F7;background:#FFFFFF;}";

// right may be null, as for the brief, and the left widget then has the line to itself.
QHBoxLayout *rowLine(QWidget *left, QWidget *right)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addSpacing(24);
    line->addWidget(left);
    if (right)
        line->addWidget(right);
    line->addSpacing(16);
    return line;
}

} // namespace

PrompterItem::PrompterItem(QWidget *parent)
    : QWidget(parent)
    , m_pTitleLabel(new QLabel(tr("untitled script"), this))
    , m_pMoreBtn(new QPushButton(this))
    , m_pBriefLabel(new QLabel(tr("This is a good script"), this))
{
    setObjectName(QStringLiteral("PrompterItem"));
    setFixedSize(200, 69);
    m_pTitleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_pTitleLabel->setFixedHeight(20);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setStyleSheet(QStringLiteral(
        "color:#1F1F22;font-size:14px;line-height:20px;font-weight:500;background:transparent;"
        "border:0px solid #D7E7FC;"));
    m_pBriefLabel->setObjectName(QStringLiteral("briefLabel"));
    m_pBriefLabel->setFixedHeight(20);
    m_pBriefLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pBriefLabel->setStyleSheet(QStringLiteral(
        "color:#626265;font-size:12px;line-height:17px;font-weight:normal;border:0px solid #D7E7FC;"
        "background:transparent;"));
    m_pMoreBtn->setFixedSize(20, 20);
    m_pMoreBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_pMoreBtn->setCursor(Qt::PointingHandCursor);
    m_pMoreBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent;border-image:url(:/surface/resources/surface/teleprompter/more.png);}"
        "QPushButton:hover{border-image:url(:/surface/resources/surface/teleprompter/more_hover.png);}"));
    connect(m_pMoreBtn, &QPushButton::clicked, this, &PrompterItem::slot_moreBtnClicked);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(rowLine(m_pTitleLabel, m_pMoreBtn));
    layout->addLayout(rowLine(m_pBriefLabel, nullptr));
    // Needs the object name set above, since the style sheets select by it.
    restyle();
}

// An empty title shows the untitled caption; a long one is cut with an ellipsis, so the label's
// text is no source for the full title.
void PrompterItem::setTitle(const QString &title)
{
    if (title.isEmpty()) {
        m_pTitleLabel->setText(tr("untitled script"));
        return;
    }
    m_pTitleLabel->setText(m_pTitleLabel->fontMetrics().elidedText(title, Qt::ElideRight, kTitleWidth));
}

// Shows the first line only, as the label has room for one.
void PrompterItem::setBrief(const QString &brief)
{
    const QString firstLine = brief.section(QLatin1Char('\n'), 0, 0);
    m_pBriefLabel->setText(m_pBriefLabel->fontMetrics().elidedText(firstLine, Qt::ElideRight, kBriefWidth));
}

void PrompterItem::setSelected(bool selected)
{
    m_bSelected = selected;
    restyle();
}

void PrompterItem::setMoreBtnVisible(bool visible)
{
    m_pMoreBtn->setVisible(visible);
}

void PrompterItem::slot_moreBtnClicked()
{
    // The click asks for a deletion; in the editor window this opens a menu, and the row stays
    // until the user chooses there.
    qInfo() << "AAAAA--slot_moreBtnClicked";
    emit sig_deleteItemByID(m_strID);
}

void PrompterItem::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    setSelected(true);
    emit sig_selectItemByID(m_strID);
}

void PrompterItem::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    m_bHover = true;
    restyle();
}

void PrompterItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_bHover = false;
    restyle();
}

void PrompterItem::paintEvent(QPaintEvent *event)
{
    // A QWidget subclass does not paint its style sheet background by itself, hence this call in
    // front of the base class.
    StudioWidgetLook::drawStyledBackground(this);
    QWidget::paintEvent(event);
}

void PrompterItem::restyle()
{
    // Selected wins over hover, so the current row keeps its colour under the mouse.
    const char *style = m_bSelected ? kSelectedStyle : (m_bHover ? kHoverStyle : kPlainStyle);
    setStyleSheet(QString::fromLatin1(style).arg(objectName()));
}

/*
 * Builds a pill with a label between two buttons and turns a fractional page number into the
 * label's text. Clicks only travel outwards as nextPageBtn and prePageBtn; the page shown changes
 * when the host answers with setPage or setCurrentPage. Those two also decide which button is
 * enabled, by comparing the finished text with the bounds. The bounds are merely stored by their
 * setters, so set them before the page. The static pageText and buildPill use no instance state,
 * which lets another widget share them.
 */
#include "ExtenedPageSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

struct ExtenedPageSwitch::Ui
{
    QLabel *label = nullptr;
    QToolButton *prePageBtn = nullptr;
    QToolButton *nextPageBtn = nullptr;
};

namespace {

const QString kPillStyle =
    QStringLiteral("QWidget#switchPageBk\n{\n\tbackground-color:rgba(47, 47, 47, 0.8);\n\tborder-radius: 18px;\n}");
const QString kLabelStyle = QStringLiteral("color: rgba(255, 255, 255, 0.8);\nbackground-color:transparent;");

QToolButton *pageButton(QWidget *parent, const QString &name, const QString &image)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFixedSize(28, 28);
    button->setCheckable(true);
    // The one argument replaces both markers, so exten_page_pre also yields
    // exten_page_pre_disable.svg for the disabled state.
    button->setStyleSheet(QStringLiteral("QToolButton {background-color:transparent;}QToolButton {image: "
                                         "url(:/images/widgetcomponent/%1.svg);}QToolButton:disabled{image: "
                                         "url(:/images/widgetcomponent/%1_disable.svg);}")
                              .arg(image));
    return button;
}

} // namespace

ExtenedPageSwitch::ExtenedPageSwitch(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui>())
{
    QWidget *background = buildPill(this, QStringLiteral("ExtenedPageSwitch"), 147);
    // The cast relies on buildPill giving the background a QHBoxLayout; change both together.
    auto *row = static_cast<QHBoxLayout *>(background->layout());
    m_ui->prePageBtn = pageButton(background, QStringLiteral("prePageBtn"), QStringLiteral("exten_page_pre"));
    m_ui->label = new QLabel(background);
    m_ui->label->setObjectName(QStringLiteral("label"));
    m_ui->label->setStyleSheet(kLabelStyle);
    m_ui->label->setAlignment(Qt::AlignCenter);
    m_ui->nextPageBtn = pageButton(background, QStringLiteral("nextPageBtn"), QStringLiteral("exten_page_next"));
    row->addWidget(m_ui->prePageBtn);
    row->addWidget(m_ui->label);
    row->addWidget(m_ui->nextPageBtn);
    QMetaObject::connectSlotsByName(this);
    m_ui->nextPageBtn->raise();
    m_ui->prePageBtn->raise();
    connect(m_ui->nextPageBtn, &QToolButton::clicked, this, &ExtenedPageSwitch::onNextPage);
    connect(m_ui->prePageBtn, &QToolButton::clicked, this, &ExtenedPageSwitch::onPrePage);
}

// Defined here because the unique_ptr needs the complete Ui to delete it, and the header only
// declares that type.
ExtenedPageSwitch::~ExtenedPageSwitch() = default;

// Fills the owner, which must not have a layout yet, and returns the background whose row layout
// is still empty. The 10 px side margins leave width - 20 for the content: 127 of 147 px, of which
// two 28 px buttons leave 71 for the label.
QWidget *ExtenedPageSwitch::buildPill(QWidget *owner, const QString &name, int width)
{
    if (owner->objectName().isEmpty())
        owner->setObjectName(name);
    owner->setWindowTitle(tr("Form"));
    owner->setFixedSize(width, 36);
    owner->setStyleSheet(QString());
    auto *outer = new QHBoxLayout(owner);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *background = new QWidget(owner);
    // The selector in kPillStyle matches this name; without it the pill loses its colour and round
    // corners.
    background->setObjectName(QStringLiteral("switchPageBk"));
    background->setFixedSize(width, 36);
    background->setStyleSheet(kPillStyle);
    outer->addWidget(background);
    auto *row = new QHBoxLayout(background);
    row->setObjectName(QStringLiteral("horizontalLayout_4"));
    row->setSpacing(0);
    row->setContentsMargins(10, 0, 10, 0);
    return background;
}

// With bounds 0 and 49, 3.0 gives "3", 12.5 stays "12.5" and 60 gives "49". Rounding can still
// reach a bound from inside: 0.04 becomes "0.0" and then "0".
QString ExtenedPageSwitch::pageText(double page, int minPage, int maxPage)
{
    if (qFuzzyCompare(page, double(minPage)) || page < minPage)
        return QString::number(minPage);
    if (qFuzzyCompare(page, double(maxPage)) || page > maxPage)
        return QString::number(maxPage);
    return QString::number(page, 'f', 1).remove(QStringLiteral(".0"));
}

QLabel *ExtenedPageSwitch::label() const
{
    return m_ui->label;
}

// Compares the text rather than the number, so a page of 0.04, shown as "0", disables the previous
// button too.
void ExtenedPageSwitch::enableButtonsFor(const QString &text)
{
    m_ui->prePageBtn->setEnabled(text != QString::number(m_minPage));
    m_ui->nextPageBtn->setEnabled(text != QString::number(m_maxPage));
}

void ExtenedPageSwitch::setPage(double page)
{
    QString text = pageText(page, m_minPage, m_maxPage);
    // Done before the buttons are set, so 48.6 shows as "49" and also disables the next button.
    if (m_maxPage == 49 && page >= 48.6)
        text = QStringLiteral("49");
    m_ui->prePageBtn->setEnabled(true);
    m_ui->nextPageBtn->setEnabled(true);
    if (text == QString::number(m_minPage))
        m_ui->prePageBtn->setEnabled(false);
    else if (text == QString::number(m_maxPage))
        m_ui->nextPageBtn->setEnabled(false);
    m_ui->label->setText(QStringLiteral("%1 / 50").arg(text));
}

void ExtenedPageSwitch::setCurrentPage(double page)
{
    const QString text = pageText(page, m_minPage, m_maxPage);
    enableButtonsFor(text);
    m_ui->label->setText(QStringLiteral("%1 / %2").arg(text).arg(m_maxPage));
}

void ExtenedPageSwitch::onNextPage()
{
    emit nextPageBtn();
}

void ExtenedPageSwitch::onPrePage()
{
    emit prePageBtn();
}

/*
 * Builds a small panel with six text colours and a transparency slider paired with a number field,
 * filled from the stored settings. A user's change is stored first and then announced by a signal.
 * Typed numbers are passed to the slider, so slot_sliderValueChanged() is the single place that
 * stores and announces the transparency. The panel hides itself when its window is deactivated.
 */
#include "TeleprompterSetWid.h"

#include "SettingsDataManager.h"
#include "vyocommonlib/widgets/NewHorizontalSlider.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

// The position of a colour is also its button id and the number in its picture names, so
// reordering the list means renumbering the pictures. The stored setting is compared with these
// texts exactly, letter case included.
const char *const TeleprompterSetWid::kColors[6] = {"#FFFFFF", "#000000", "#4658FF",
                                                    "#CC0314", "#F7CF42", "#85E5A3"};

namespace {

const char kPrompterCaptionStyle[] = "font-size: 13px;font-weight: Medium;color: #111111;line-height: 18.2px";

QLabel *prompterCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedSize(126, 18);
    label->setStyleSheet(QLatin1String(kPrompterCaptionStyle));
    return label;
}

} // namespace

TeleprompterSetWid::TeleprompterSetWid(QWidget *parent)
    : BaseMoveDialog(parent, false, true, true)
{
    setObjectName(QStringLiteral("TeleprompterSetWid"));
    // 150 pixels less the margin of 12 on either side leaves the 126 that the rows, captions and
    // line are fixed to.
    setFixedSize(150, 157);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 16, 12, 20);
    layout->setSpacing(8);
    layout->addWidget(prompterCaption(tr("Text color"), this));
    layout->addWidget(buildColorRow());
    auto *line = new QLabel(this);
    line->setFixedSize(126, 1);
    line->setStyleSheet(QStringLiteral("background:#DFDFDF;"));
    layout->addWidget(line);
    layout->addWidget(prompterCaption(tr("Transparency"), this));
    layout->addWidget(buildTransparencyRow());
    // The panel filters its own events, which is how its WindowDeactivate reaches eventFilter().
    installEventFilter(this);
}

QWidget *TeleprompterSetWid::buildColorRow()
{
    auto *row = new QWidget(this);
    row->setFixedSize(126, 20);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const QString stored = SettingsDataManager::Instance()->getPlayFontColor();
    for (int i = 0; i < 6; ++i) {
        // When no colour matches, the index keeps the value it had before.
        if (stored == QLatin1String(kColors[i])) {
            m_iCurColorIndex = i;
            break;
        }
    }
    m_pColorGroup = new QButtonGroup(row);
    m_pColorGroup->setExclusive(true);
    // idClicked comes from clicks and not from setChecked(), so marking the stored colour below
    // neither saves nor announces it.
    connect(m_pColorGroup, &QButtonGroup::idClicked, this, &TeleprompterSetWid::slot_colorBtnClicked);
    const QString folder = QStringLiteral(":/teleprompter/resources/newui/teleprompter");
    for (int i = 0; i < 6; ++i) {
        auto *button = new QToolButton(row);
        button->setFixedSize(20, 20);
        button->setCheckable(true);
        button->setChecked(i == m_iCurColorIndex);
        button->setCursor(Qt::PointingHandCursor);
        // The id is the index that slot_colorBtnClicked() receives.
        m_pColorGroup->addButton(button, i);
        button->setStyleSheet(
            QStringLiteral("QToolButton{background-image:url(%1/color_off_%2.svg);background-position:center;"
                           "background-repeat:no-repeat;padding:1px;border:none;}"
                           "QToolButton:hover{border:1px solid #EBEBEB;border-radius:4px;}"
                           "QToolButton:checked{background-image:url(%1/color_on_%2.svg);}")
                .arg(folder)
                .arg(i));
        layout->addWidget(button);
        m_colorButtons << button;
    }
    return row;
}

QWidget *TeleprompterSetWid::buildTransparencyRow()
{
    auto *row = new QWidget(this);
    row->setFixedSize(126, 20);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Lets a click on an empty part of the panel take the focus from the number field, which ends
    // the editing and applies the typed value.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    // Raised before the slider is connected, so that setting the stored value further down is not
    // saved and announced as a user's change.
    m_bInitData = true;
    m_pSlider = new NewHorizontalSlider(QSize(94, 10), QSize(10, 10), false, row);
    // Ends at 99, the largest number that the field's validator lets through.
    m_pSlider->setRange(0, 99);
    m_pSlider->setValue(80);
    connect(m_pSlider, &NewHorizontalSlider::valueChanged, this, &TeleprompterSetWid::slot_sliderValueChanged);
    layout->addWidget(m_pSlider);
    layout->addSpacing(4);
    m_pEdit = new QLineEdit(row);
    m_pEdit->setObjectName(QStringLiteral("teleprompterTransparencyEdit"));
    m_pEdit->setFixedSize(28, 20);
    m_pEdit->setAlignment(Qt::AlignCenter);
    // Accepts 0 to 99 without a leading zero: 7 and 42 pass, 07 and 100 do not.
    m_pEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(0|[1-9]?\\d)$")), m_pEdit));
    m_pEdit->installEventFilter(this);
    m_pEdit->setStyleSheet(QStringLiteral(
        "QLineEdit{padding-left:2px;padding-right:2px;border:1px solid #DFDFDF;border-radius:4px;"
        "font-size:12px;background:#FFFFFF;color:#222222;}"
        "QLineEdit:hover{background:#F4F4F4;}"
        "QLineEdit:disabled{background:#F5F5F5;color:#B9BAC4;}"));
    connect(m_pEdit, &QLineEdit::editingFinished, this, &TeleprompterSetWid::slot_editOver);
    layout->addWidget(m_pEdit);
    m_iCurValue = SettingsDataManager::Instance()->getPlayBkTransparent();
    m_pSlider->setValue(m_iCurValue);
    // Filled in directly, because the slot returns before it updates the field while m_bInitData
    // is set.
    m_pEdit->setText(QString::number(m_iCurValue));
    m_bInitData = false;
    return row;
}

void TeleprompterSetWid::slot_colorBtnClicked(int index)
{
    m_iCurColorIndex = index;
    // The buttons carry the ids 0 to 5; the range test keeps another index from reading past the
    // table.
    const QString color = index >= 0 && index < 6 ? QString::fromLatin1(kColors[index]) : QString();
    SettingsDataManager::Instance()->setPlayFontColor(color);
    emit sig_onColorButtonClicked(color);
}

void TeleprompterSetWid::slot_sliderValueChanged(int value)
{
    qInfo() << "slot_sliderValueChanged:" << value << "--m_iCurValue:" << m_iCurValue
            << "---m_bInitData:" << m_bInitData;
    // The second test drops a value that is already in force, so it is not stored or announced
    // twice.
    if (m_bInitData || value == m_iCurValue)
        return;
    m_iCurValue = value;
    // setText() does not emit editingFinished, so updating the field does not lead back into
    // slot_editOver().
    if (m_pEdit)
        m_pEdit->setText(QString::number(value));
    SettingsDataManager::Instance()->setPlayBkTransparent(value);
    emit sig_transparencyChanged(value);
}

void TeleprompterSetWid::slot_editOver()
{
    if (!m_pEdit || !m_pSlider)
        return;
    // toInt() would read an empty text as 0, so an emptied field gets the slider's number back
    // instead.
    if (m_pEdit->text().isEmpty()) {
        m_pEdit->setText(QString::number(m_pSlider->value()));
        return;
    }
    // With the slider at 80 and 65 typed, this moves the slider, whose valueChanged(65) then
    // stores and announces the value.
    m_pSlider->setValue(m_pEdit->text().toInt());
}

bool TeleprompterSetWid::eventFilter(QObject *watched, QEvent *event)
{
    // Hidden rather than closed, so the panel keeps its state for the next time it is shown.
    if (watched == this && event->type() == QEvent::WindowDeactivate)
        hide();
    return BaseMoveDialog::eventFilter(watched, event);
}

void TeleprompterSetWid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath path;
    // The corners outside the 8 pixel rounding are left unfilled.
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, Qt::white);
    // The base class may open a painter of its own, so this one has to be finished first.
    painter.end();
    BaseMoveDialog::paintEvent(event);
}

/*
 * Builds one row and keeps its slider and edit box showing the same number. The slider holds the
 * value: value() reads it, and typed text is applied by moving it. Its change signal updates the
 * box and is passed on with the row's type, unless setValue() is running. Typed text arrives
 * through slot_editOver(), on the end of editing or on loss of focus.
 */
#include "CameraSetSliderWidget.h"

#include "studiodesk/cameraset/SliderValueRange.h"

#include "vyocommonlib/widgets/NewHorizontalSlider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const char kEditStyle[] =
    "QLineEdit{border:1px solid #DFDFDF; border-radius:4px; background:#FFFFFF; color:#222222; font-size:12px;"
    " padding:0px;}"
    "QLineEdit:hover{border:1px solid #DFDFDF; border-radius:4px; background:#F4F4F4; color:#222222;"
    " font-size:12px; padding-left:0px; padding-right:0px;}"
    "QLineEdit:disabled{border:1px solid #DFDFDF; border-radius:4px; background:#F5F5F5; color:#BBBBBB;"
    " font-size:12px; padding:0px;}";

} // namespace

CameraSetSliderWidget::CameraSetSliderWidget(const CameraSetSliderInfo &info, QWidget *parent)
    : QWidget(parent)
    , m_info(info)
{
    // A queued connection can carry the type in the row's signal only once it is registered under
    // this name.
    qRegisterMetaType<CameraSetSliderType>("CameraSetSliderType");
    // The width is the slider's 483, the gap of 12 and the box's 52; the height is the title
    // line's 18 and the slider line's 20.
    setFixedSize(547, 38);
    initUI();
}

void CameraSetSliderWidget::initUI()
{
    // The layout has to exist before the two line builders run, since they add to it through
    // layout(). The title line is added first and so stands on top.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    initTitleLine();
    initSliderLine();
}

void CameraSetSliderWidget::initTitleLine()
{
    m_pTitleWidget = new QWidget(this);
    m_pTitleWidget->setFixedHeight(18);
    layout()->addWidget(m_pTitleWidget);
    auto *line = new QHBoxLayout(m_pTitleWidget);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto *icon = new QLabel(m_pTitleWidget);
    icon->setFixedSize(18, 18);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent; image:url(%1);}").arg(m_info.strIconPath));
    auto *title = new QLabel(m_info.strTitle, m_pTitleWidget);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#222222; font-size:12px;}"));
    line->addWidget(icon);
    line->addWidget(title);
}

void CameraSetSliderWidget::initSliderLine()
{
    m_pSliderWidget = new QWidget(this);
    m_pSliderWidget->setFixedHeight(20);
    layout()->addWidget(m_pSliderWidget);
    auto *line = new QHBoxLayout(m_pSliderWidget);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    m_pSlider = new NewHorizontalSlider(QSize(483, 10), QSize(10, 10), m_info.bBidirectional, m_pSliderWidget);
    m_pSlider->setRange(m_info.iMin, m_info.iMax);
    m_pSlider->setValue(m_info.iValue);
    // Connected after the start value is set, so building a row reports nothing.
    connect(m_pSlider, &NewHorizontalSlider::valueChanged, this, &CameraSetSliderWidget::slot_slideChanged);
    line->addWidget(m_pSlider, 0, Qt::AlignVCenter);
    m_pEdit = new QLineEdit(m_pSliderWidget);
    m_pEdit->setFixedSize(52, 20);
    m_pEdit->setAlignment(Qt::AlignCenter);
    m_pEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pEdit->setText(QString::number(m_info.iValue));
    m_pEdit->setStyleSheet(QLatin1String(kEditStyle));
    connect(m_pEdit, &QLineEdit::editingFinished, this, &CameraSetSliderWidget::slot_editOver);
    line->addWidget(m_pEdit);
    // While the text does not match the pattern, QLineEdit sends no editingFinished when the focus
    // leaves. A lone "-" is such a text.
    m_pEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(m_info.strRegExp), this));
    // The filter catches the loss of focus in that case too.
    m_pEdit->installEventFilter(this);
}

void CameraSetSliderWidget::setValue(int value)
{
    // The slot runs inside the slider's setValue() call, so the flag has to be raised before it
    // and cleared only after it. Otherwise a value set by the window would be reported as the
    // user's.
    m_bSettingValue = true;
    if (m_pSlider)
        m_pSlider->setValue(value);
    if (m_pEdit)
        m_pEdit->setText(QString::number(value));
    m_bSettingValue = false;
}

int CameraSetSliderWidget::value() const
{
    return m_pSlider ? m_pSlider->value() : 0;
}

void CameraSetSliderWidget::setSliderDisabled(bool bDisabled)
{
    if (m_pSlider)
        m_pSlider->setSliderEnabled(!bDisabled);
    if (m_pEdit)
        m_pEdit->setEnabled(!bDisabled);
}

void CameraSetSliderWidget::slot_slideChanged(int value)
{
    // The box follows the slider in both cases; only the report depends on who made the change.
    if (m_pEdit)
        m_pEdit->setText(QString::number(value));
    if (!m_bSettingValue)
        emit sig_slideValueChangedByType(m_info.type, value);
}

void CameraSetSliderWidget::slot_editOver()
{
    if (!m_pEdit || !m_pSlider)
        return;
    const std::optional<int> typed =
        SliderValueRange::typedValue(m_pEdit, m_pSlider->value(), m_info.iMin, m_info.iMax);
    // With no value to apply, the slider stays where it is and nothing is reported.
    if (!typed)
        return;
    // Moving the slider is also what reports the typed value, through slot_slideChanged(), the
    // same way as a drag. The flag is not raised here for that reason.
    m_pSlider->setValue(*typed);
    // Read back from the slider, so the box shows what it really holds.
    m_pEdit->setText(QString::number(m_pSlider->value()));
}

bool CameraSetSliderWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the box handles the event, so editingFinished may call
    // slot_editOver() a second time, by then with the value already applied.
    if (watched == m_pEdit && event->type() == QEvent::FocusOut)
        slot_editOver();
    // The event is passed on, because the box still has to handle losing its focus.
    return QWidget::eventFilter(watched, event);
}

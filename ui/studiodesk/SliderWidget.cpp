/*
 * Builds the row and keeps slider, number field and icon in step. The slider holds the value: a
 * drag goes through slot_slideChanged, which rewrites the number and emits the signal, while a
 * typed number is first put into the slider and reported by that same path. setValue raises
 * m_bUpdating to keep its own change from being reported. The event filter handles hover and the
 * field losing focus.
 */
#include "SliderWidget.h"

#include "studiodesk/cameraset/SliderValueRange.h"
#include "studiodesk/channelmanager/CustomSliderWithText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// %1 is both the button's object name and the stem of its picture files, so the two have to match.
const char kIconStyle[] =
    "QPushButton#%1{ \nborder-image: url(:/surface/resources/surface/camerasetting/%1.png); \n} \n"
    "QPushButton#%1:hover{ \nborder-image:url(:/surface/resources/surface/camerasetting/%1_hover.png); \n} \n"
    "QPushButton#%1:checked{ \nborder-image:url(:/surface/resources/surface/camerasetting/%1_hover.png); \n} \n"
    "QPushButton#%1:disabled{ \nborder-image:url(:/surface/resources/surface/camerasetting/%1_disable.png); \n}";
const char kNumberStyle[] = "QLineEdit \n{ \n  padding:0px; \n  border:none; \n  border-radius: 6px; \n"
                            "  background-color: #F5F6F7; \n  color: #000000 ;\n  font-size: 12px ;\n}\n"
                            "QLineEdit:disabled\n{\n  color: #C6C6C8;\n  font-size: 12px ;\n}";
const int kRowSliderWidth = 442;

} // namespace

SliderWidget::SliderWidget(QWidget *parent, const QString &buttonName, const QString &tipText,
                           CameraSetSliderType type, int rangeKind, bool fillFromCentre)
    : QWidget(parent)
    , m_bFillFromCentre(fillFromCentre)
    , m_type(type)
{
    qRegisterMetaType<CameraSetSliderType>("CameraSetSliderType");
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_pIconButton = new QPushButton(this);
    m_pIconButton->setFixedSize(36, 36);
    m_pIconButton->setObjectName(buttonName);
    m_pIconButton->setCheckable(true);
    m_pIconButton->setStyleSheet(QString::fromLatin1(kIconStyle).arg(buttonName));
    // Only the hover over the slider lights the icon.
    connect(m_pIconButton, &QPushButton::clicked, this, [this] {
        // A checkable button has already toggled when clicked arrives, so a click that switched it
        // on is undone here.
        if (m_pIconButton->isChecked())
            m_pIconButton->setChecked(false);
    });

    m_pSlider = new CustomSliderWithText(this, m_bFillFromCentre, false, 3, QSize(4, 4));
    m_pSlider->setFixedWidth(kRowSliderWidth);
    m_pSlider->setText(tipText);
    connect(m_pSlider, &CustomSliderWithText::valueChanged, this, &SliderWidget::slot_slideChanged);

    m_pEdit = new QLineEdit(this);
    m_pEdit->setAlignment(Qt::AlignCenter);
    m_pEdit->setFixedSize(54, 36);
    m_pEdit->setStyleSheet(QLatin1String(kNumberStyle));
    m_pEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pEdit->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_pEdit, &QLineEdit::editingFinished, this, &SliderWidget::slot_editOver);

    layout->addWidget(m_pIconButton);
    layout->addWidget(m_pSlider);
    layout->addWidget(m_pEdit);

    if (const std::optional<SliderValueRange> range = SliderValueRange::ofKind(rangeKind)) {
        // The range comes before the start value, so that value is judged by the new limits;
        // setValue keeps it from being reported.
        m_pSlider->setRange(range->minimum, range->maximum);
        setValue(range->start);
        m_pEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(range->pattern), m_pEdit));
    }
    // Fills the field from the slider also when the kind is unknown and no start value was set.
    m_pEdit->setText(QString::number(m_pSlider->value()));
    m_pSlider->installEventFilter(this);
    m_pEdit->installEventFilter(this);
}

void SliderWidget::setValue(int value)
{
    // The slider's change signal calls slot_slideChanged during setValue, and the flag makes it
    // return at once. The field shows the value as passed, so callers should stay within the
    // range.
    m_bUpdating = true;
    m_pSlider->setValue(value);
    m_pEdit->setText(QString::number(value));
    m_bUpdating = false;
}

int SliderWidget::value() const
{
    return m_pSlider->value();
}

void SliderWidget::setRange(int minimum, int maximum)
{
    // The field's validator keeps the pattern chosen in the constructor; the new limits reach
    // typed numbers through slot_editOver.
    m_pSlider->setRange(minimum, maximum);
}

void SliderWidget::setDisabled(bool disabled)
{
    m_pSlider->setSliderDisabled(disabled);
    m_pIconButton->setDisabled(disabled);
    m_pEdit->setDisabled(disabled);
}

void SliderWidget::slot_slideChanged(int value)
{
    if (m_bUpdating)
        return;
    m_pEdit->setText(QString::number(value));
    emit sig_slideValueChangedByType(m_type, value);
}

void SliderWidget::slot_editOver()
{
    const std::optional<int> typed = SliderValueRange::typedValue(m_pEdit, m_pSlider->value(), m_pSlider->minimum(),
                                                                  m_pSlider->maximum());
    if (!typed)
        return;
    // The flag is not set here, so a changed value is reported through slot_slideChanged.
    m_pSlider->setValue(*typed);
    // Reads the number back from the slider, so the field ends up showing what the slider really
    // holds.
    m_pEdit->setText(QString::number(m_pSlider->value()));
}

bool SliderWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pSlider && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const bool over = event->type() == QEvent::Enter;
        m_pSlider->setHovered(over);
        m_pIconButton->setChecked(over);
    } else if (watched == m_pEdit && event->type() == QEvent::FocusOut) {
        // With a validator, QLineEdit holds back editingFinished while the text is unacceptable,
        // so leaving the field is caught here too. When both happen, the second run finds the
        // field already rewritten.
        slot_editOver();
    }
    // The event is passed on, so slider and field still do their own hover and focus handling.
    return QWidget::eventFilter(watched, event);
}

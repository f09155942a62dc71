/*
 * Supplies the lists, patterns and small input rules that channel settings panels build their
 * controls from, and sends the usage report. One table ties stored transition types to both their
 * shown and their reported names. Perspective input reaches a slider either through a validated
 * edit or through a drag, and the edit falls back to the slider's value when its text is not
 * accepted.
 */
#include "ChannelSettingFields.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/ChannelAnimationType.h"
#include "studiodesk/ChannelData.h"
#include "capture/CSaTrack.h"

#include "vyocommonlib/widgets/SkinSliderBase.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace ChannelSettingFields {

namespace {

struct TransitionRow
{
    const char *shown;
    const char *reported;
};
// The stored type is the index into this table, so the row order must follow the
// ChannelAnimationType values. Row 0 doubles as the fallback for types out of range.
const TransitionRow kTransitions[] = {
    {"None", "None"}, {"Fade in/ Fade out", "Dissolve"}, {"Push", "Push"},
    {"Iris", "Iris"}, {"Wipe", "Wipe"},                  {"Doorway", "Doorway"},
};

} // namespace

QString titlePattern()
{
    return QStringLiteral("^[\\s\\S]{0,20}");
}

QString perspectivePattern()
{
    // Signed and unsigned numbers are separate branches, so "-0", "05" and "31" do not match while
    // "-30", "0" and "7" do.
    return QStringLiteral("^(?:-(?:[1-2]\\d|30|[1-9])|\\d|[1-2]\\d|30)$");
}

QString radiusPattern()
{
    // 300 to 359 and 360 need branches of their own, because the general three-digit branch ends
    // at 299.
    return QStringLiteral("^([1-9]|([1-9][0-9])|([1-2][0-9][0-9])|([3][0-5][0-9])|([0]{1}))$|^[3][6][0]$");
}

QStringList transitionNames()
{
    QStringList names;
    for (const TransitionRow &row : kTransitions)
        names << QString::fromLatin1(row.shown);
    return names;
}

QString reportedTransition(int type)
{
    if (type < ChannelAnimationType::Dissolve || type > ChannelAnimationType::Doorway)
        return QString::fromLatin1(kTransitions[0].reported);
    return QString::fromLatin1(kTransitions[type].reported);
}

QString spanText(double seconds)
{
    // The 'g' format drops trailing zeros, so 0.50 gives "0.5" and 1.0 gives "1".
    return QString::number(seconds, 'g', 6);
}

QList<double> durations()
{
    QList<double> spans;
    // Counting in whole hundredths keeps the loop end exact: 25, 50 and so on to 150 give six
    // spans, 0.25 to 1.5.
    for (int hundredths = 25; hundredths <= 150; hundredths += 25)
        spans << hundredths / 100.0;
    return spans;
}

QStringList rotationButtons()
{
    return {QStringLiteral("zero"), QStringLiteral("ninety"), QStringLiteral("flat"), QStringLiteral("minusninety")};
}

bool isCommitKey(const QKeyEvent *key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Return with Shift, Ctrl or another modifier is no commit; the keypad's Enter carries
    // KeypadModifier, so that one is let through.
    return key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
}

void trackChannelSettings(const ChannelData &channel, int channelKind)
{
    EVENTPARAMS properties;
    properties.insert(QStringLiteral("channel_title"), channel.name);
    properties.insert(QStringLiteral("channel_type"), BridgeConnector::getInstance()->getChannelTypeName(channelKind));
    properties.insert(QStringLiteral("channel_effects"), reportedTransition(channel.settings.animationType));
    properties.insert(QStringLiteral("chanefx_timing"), channel.settings.animationSpan);
    properties.insert(QStringLiteral("channel_rotate"), channel.settings.rotate);
    // Perspectives are reported only as used or not: "-12" gives true, "0" and text that is no
    // number give false.
    properties.insert(QStringLiteral("channel_horpers"), channel.settings.lateralPerspective.toInt() != 0);
    properties.insert(QStringLiteral("channel_verpers"), channel.settings.verticalPerspective.toInt() != 0);
    CSaTrack::CreateInstance()->track(QStringLiteral("ChannelSetting"), properties);
}

void commitPerspectiveEdit(QLineEdit *edit, SkinSliderBase *slider)
{
    QString text = edit->text();
    int position = 0;
    // The edit must have a validator set. A lone "-" is only an intermediate match, so it restores
    // the slider's number.
    if (!text.isEmpty() && edit->validator()->validate(text, position) == QValidator::Acceptable) {
        slider->setValue(text.toInt());
        return;
    }
    edit->setText(QString::number(slider->value()));
}

void snapToMiddle(SkinSliderBase *slider, int value)
{
    // With a distance of 3, both -3 and 3 go to 0 while 4 stays as it is.
    if (slider && value >= -kPerspectiveSnapDistance && value <= kPerspectiveSnapDistance)
        slider->setValue(0);
}

void releaseFocusOnOutsidePress(const QList<QLineEdit *> &edits, const QPoint &globalPos)
{
    for (QLineEdit *focused : edits) {
        if (!focused->hasFocus())
            continue;
        if (!QRect(focused->mapToGlobal(QPoint(0, 0)), focused->size()).contains(globalPos))
            focused->clearFocus();
        // Only one edit can hold the focus, so the search ends at it even when the press was
        // inside.
        return;
    }
}

} // namespace ChannelSettingFields

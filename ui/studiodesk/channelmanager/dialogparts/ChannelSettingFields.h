#pragma once

#include <QString>
#include <QStringList>

class QKeyEvent;
class QLineEdit;
class QPoint;
class SkinSliderBase;
struct ChannelData;

// What both channel settings panels share: the transition names, the six
// durations, the input patterns, the commit keys and the "ChannelSetting"
// usage report.
namespace ChannelSettingFields {

// Perspectives run from -30 to 30; drags this close to the middle snap to it.
constexpr int kPerspectiveLimit = 30;
constexpr int kPerspectiveSnapDistance = 3;
constexpr int kRotationStep = 90;

QString titlePattern();
QString perspectivePattern();
// A corner radius from 0 to 360.
QString radiusPattern();
// The transition list by stored type, untranslated (context of the caller).
QStringList transitionNames();
// The usage report's name of a stored type; "None" for unknown ones.
QString reportedTransition(int type);
// The stored text of a span in seconds: 0.25, 0.5 ... 1.5.
QString spanText(double seconds);
QList<double> durations();
// The rotation buttons by id; the stored rotation is id x 90.
QStringList rotationButtons();
// Return or Enter, alone or from the keypad.
bool isCommitKey(const QKeyEvent *key);
void trackChannelSettings(const ChannelData &channel, int channelKind);
// The edit's text into the slider when the pattern takes it whole; otherwise
// the edit shows the slider's value again.
void commitPerspectiveEdit(QLineEdit *edit, SkinSliderBase *slider);
// A drag that passes near the middle puts the slider on it.
void snapToMiddle(SkinSliderBase *slider, int value);
// A press outside the first focused edit takes its focus, which commits it.
void releaseFocusOnOutsidePress(const QList<QLineEdit *> &edits, const QPoint &globalPos);

} // namespace ChannelSettingFields

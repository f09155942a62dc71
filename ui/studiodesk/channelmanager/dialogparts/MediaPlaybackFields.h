#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QLineEdit;
class QObject;
class QValidator;

// What both audio and video settings windows share: the five speeds, the
// volume edit's pattern and how the volume, its edit and the mute button
// follow one another.
namespace MediaPlaybackFields {

constexpr int kMaxVolume = 100;
// What a fresh window and an unmute without a remembered volume give.
constexpr int kStartVolume = 50;

// The stored speed texts in list order: "0.5", "1.0", "1.2", "1.5", "2.0".
QStringList speeds();
// What a speed's list entry shows: the text followed by "x".
QString speedCaption(const QString &speed);
// Whole numbers 0 to 100 without a leading zero.
QValidator *volumeValidator(QObject *parent);
// The mute button is checked exactly at 0; the edit shows the number.
void showVolume(int value, QAbstractButton *mute, QLineEdit *edit);
// The volume a finished edit stands for: its number, or the slider's value
// when the edit was emptied.
int committedVolume(const QString &text, int sliderValue);
// The volume after a click on the mute button. Muting keeps the volume it
// silences (here and as the remembered media volume); unmuting gives back
// that volume, else the remembered one, else 50.
int volumeAfterMuteClick(bool muted, int current, int &beforeMute);

} // namespace MediaPlaybackFields

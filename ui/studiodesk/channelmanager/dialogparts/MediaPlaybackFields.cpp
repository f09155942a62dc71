/*
 * Holds the volume and speed rules for media settings windows. The caller owns the volume to
 * restore and passes it by reference, while SettingsDataManager keeps a second copy that serves
 * when the caller's is 0.
 */
#include "MediaPlaybackFields.h"

#include "SettingsDataManager.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace MediaPlaybackFields {

QStringList speeds()
{
    return {QStringLiteral("0.5"), QStringLiteral("1.0"), QStringLiteral("1.2"), QStringLiteral("1.5"),
            QStringLiteral("2.0")};
}

QString speedCaption(const QString &speed)
{
    return QStringLiteral("%1%2").arg(speed, QStringLiteral("x"));
}

QValidator *volumeValidator(QObject *parent)
{
    // "7", "42" and "100" pass; "07" and "101" do not.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(0|[1-9]?\\d|100)$")), parent);
}

void showVolume(int value, QAbstractButton *mute, QLineEdit *edit)
{
    mute->setChecked(value == 0);
    edit->setText(QString::number(value));
}

int committedVolume(const QString &text, int sliderValue)
{
    return text.isEmpty() ? sliderValue : text.toInt();
}

int volumeAfterMuteClick(bool muted, int current, int &beforeMute)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    if (muted) {
        // Muting at 70 stores 70 in both places and returns 0; the next unmute returns 70 from
        // beforeMute without reading the settings.
        beforeMute = current;
        settings->setCurVolumeForAV(beforeMute);
        return 0;
    }
    if (beforeMute != 0)
        return beforeMute;
    const int remembered = settings->getCurVolumeForAV();
    return remembered != 0 ? remembered : kStartVolume;
}

} // namespace MediaPlaybackFields

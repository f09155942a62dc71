#pragma once

#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>

class SettingsDataManager;

// What a recording or a push is encoded as: the output size, turned for a
// portrait view, the frame rate and the recorder's profile key. A start reads
// it once from the settings and hands it whole to the recording controller;
// the settings dialog and the resolution picker hand it on whole too. The
// stored resolution and frame-rate types keep the values users' files hold.
class RecordingFormat
{
public:
    // The stored values of the two settings.
    enum class Resolution
    {
        Hd720 = 0,
        FullHd = 1,
    };
    enum class FrameRate
    {
        Fps15 = 0,
        Fps30 = 1,
    };

    // 1280x720 at 30 frames a second, landscape: the settings' default.
    RecordingFormat() = default;
    RecordingFormat(Resolution resolution, FrameRate rate, bool portrait = false);

    // Every stored choice, landscape, in the order the resolution picker
    // lists them: 1080p before 720p, 30 before 15 frames a second.
    static QList<RecordingFormat> choices();
    // A stored value other than 1 reads as 720p or 15 frames a second.
    static RecordingFormat fromStored(int resolutionType, int fpsType, bool portrait);
    // The stored choice and the view's orientation.
    static RecordingFormat fromSettings(const SettingsDataManager &settings);
    // The names the settings dialog ("1080P@30fps") and the resolution picker
    // ("1080p*30FPS") show, compared case-sensitively; false for other text.
    static bool fromSettingsText(const QString &text, RecordingFormat *format);
    static bool fromPickerText(const QString &text, RecordingFormat *format);

    // Writes the resolution and frame-rate types; the orientation is a
    // setting of the view.
    void store(SettingsDataManager &settings) const;

    Resolution resolution() const { return m_resolution; }
    FrameRate frameRate() const { return m_rate; }
    bool isPortrait() const { return m_portrait; }
    // The same choice unturned: what the canvas and the previews draw at,
    // whatever the view's orientation.
    RecordingFormat landscape() const { return RecordingFormat(m_resolution, m_rate); }
    QSize size() const;
    int fps() const;
    // "hd1080", "hd720pv" and the like; the recorder's profile adds the rate.
    QString profileKey() const;
    QString settingsText() const;
    QString pickerText() const;
    // "1080p@30fps": the quality the usage events report.
    QString qualityText() const;

    bool operator==(const RecordingFormat &other) const;
    bool operator!=(const RecordingFormat &other) const { return !(*this == other); }

private:
    Resolution m_resolution = Resolution::Hd720;
    FrameRate m_rate = FrameRate::Fps30;
    bool m_portrait = false;
};

Q_DECLARE_METATYPE(RecordingFormat)

/*
 * Converts a recording format between its stored numbers, its display texts and the values derived
 * from it, using one table for both directions. A format holds just a resolution, a rate and an
 * orientation; the rest is looked up on each call. Orientation is not in the table, so only size
 * and profileKey apply it and the texts are the same either way.
 */
#include "RecordingFormat.h"

#include "SettingsDataManager.h"

namespace {

using Resolution = RecordingFormat::Resolution;
using FrameRate = RecordingFormat::FrameRate;

// What each stored choice means, landscape; a portrait view swaps the sides
// and adds "pv" to the key.
struct FormatRow
{
    Resolution resolution;
    FrameRate rate;
    int width;
    int height;
    int fps;
    // The key ignores the frame rate, so both rates of a resolution share it. The three texts
    // differ in letter case or separator and are matched exactly: "1080P@30fps" is found as
    // settings text but not as picker text.
    const char *key;
    const char *settingsText;
    const char *pickerText;
    const char *qualityText;
};

// Row order matters: choices() returns the formats in this order, and the first row is the
// fallback for a pair without a row. A new resolution or rate needs a row for each combination.
const FormatRow kFormatRows[] = {
    {Resolution::FullHd, FrameRate::Fps30, 1920, 1080, 30, "hd1080", "1080P@30fps", "1080p*30FPS", "1080p@30fps"},
    {Resolution::FullHd, FrameRate::Fps15, 1920, 1080, 15, "hd1080", "1080P@15fps", "1080p*15FPS", "1080p@15fps"},
    {Resolution::Hd720, FrameRate::Fps30, 1280, 720, 30, "hd720", "720P@30fps", "720p*30FPS", "720p@30fps"},
    {Resolution::Hd720, FrameRate::Fps15, 1280, 720, 15, "hd720", "720P@15fps", "720p*15FPS", "720p@15fps"},
};

const char kPortraitSuffix[] = "pv";

const FormatRow &formatRowOf(Resolution resolution, FrameRate rate)
{
    for (const FormatRow &row : kFormatRows) {
        if (row.resolution == resolution && row.rate == rate)
            return row;
    }
    return kFormatRows[0];
}

// The member pointer picks the column to compare, so one loop serves both texts. On a match the
// whole format is replaced, including any orientation the caller had set; without one it is left
// untouched.
bool formatFromText(const QString &text, const char *FormatRow::*name, RecordingFormat *format)
{
    for (const FormatRow &row : kFormatRows) {
        if (text != QLatin1String(row.*name))
            continue;
        *format = RecordingFormat(row.resolution, row.rate);
        return true;
    }
    return false;
}

} // namespace

RecordingFormat::RecordingFormat(Resolution resolution, FrameRate rate, bool portrait)
    : m_resolution(resolution)
    , m_rate(rate)
    , m_portrait(portrait)
{
}

QList<RecordingFormat> RecordingFormat::choices()
{
    QList<RecordingFormat> formats;
    for (const FormatRow &row : kFormatRows)
        formats << RecordingFormat(row.resolution, row.rate);
    return formats;
}

RecordingFormat RecordingFormat::fromStored(int resolutionType, int fpsType, bool portrait)
{
    // Any number other than FullHd's or Fps30's falls to the lower choice, so two unknown values
    // give 1280x720 at 15 fps, not the table's first row.
    return RecordingFormat(resolutionType == int(Resolution::FullHd) ? Resolution::FullHd : Resolution::Hd720,
                           fpsType == int(FrameRate::Fps30) ? FrameRate::Fps30 : FrameRate::Fps15, portrait);
}

RecordingFormat RecordingFormat::fromSettings(const SettingsDataManager &settings)
{
    return fromStored(settings.getUserResolutionType(), settings.getUserFpsType(), settings.isViewPortrait());
}

bool RecordingFormat::fromSettingsText(const QString &text, RecordingFormat *format)
{
    return formatFromText(text, &FormatRow::settingsText, format);
}

bool RecordingFormat::fromPickerText(const QString &text, RecordingFormat *format)
{
    return formatFromText(text, &FormatRow::pickerText, format);
}

// Orientation is not written; fromSettings takes it from the view setting instead.
void RecordingFormat::store(SettingsDataManager &settings) const
{
    settings.setUserResolutionType(int(m_resolution));
    settings.setUserFpsType(int(m_rate));
}

QSize RecordingFormat::size() const
{
    const FormatRow &row = formatRowOf(m_resolution, m_rate);
    // Full HD gives 1920x1080 in landscape and 1080x1920 in portrait.
    return m_portrait ? QSize(row.height, row.width) : QSize(row.width, row.height);
}

int RecordingFormat::fps() const
{
    return formatRowOf(m_resolution, m_rate).fps;
}

QString RecordingFormat::profileKey() const
{
    const QString key = QLatin1String(formatRowOf(m_resolution, m_rate).key);
    // In portrait "hd720" becomes "hd720pv", which keeps the two orientations' profiles apart.
    return m_portrait ? key + QLatin1String(kPortraitSuffix) : key;
}

QString RecordingFormat::settingsText() const
{
    return QLatin1String(formatRowOf(m_resolution, m_rate).settingsText);
}

QString RecordingFormat::pickerText() const
{
    return QLatin1String(formatRowOf(m_resolution, m_rate).pickerText);
}

QString RecordingFormat::qualityText() const
{
    return QLatin1String(formatRowOf(m_resolution, m_rate).qualityText);
}

bool RecordingFormat::operator==(const RecordingFormat &other) const
{
    // Orientation counts, so two formats with identical texts can still be unequal.
    return m_resolution == other.m_resolution && m_rate == other.m_rate && m_portrait == other.m_portrait;
}

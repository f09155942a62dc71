/*
 * Three text rules that share no state, each refusing an over-long input before looking at it. The
 * folder rule walks the path once, building the cleaned result and the last part side by side. The
 * parameter rule cuts first and trims afterwards. The integer rule picks the base from the first
 * characters and leaves the digits to one shared loop.
 */
#include "InstallText.h"

namespace {

bool isTrimmed(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The value of one digit in `base`, or -1.
int digitValue(QChar c, int base)
{
    const ushort u = c.unicode();
    int value = -1;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    // Digits too large for the base are turned away here as well: '9' in base 8 gives -1.
    return value < base ? value : -1;
}

// Reads digits of `base` from `from` on; unsigned arithmetic wraps as the
// installer's 32-bit integers do.
quint32 readDigits(const QString &text, int from, int base)
{
    quint32 value = 0;
    for (int i = from; i < text.size(); ++i) {
        const int digit = digitValue(text.at(i), base);
        if (digit < 0)
            break;
        value = value * quint32(base) + quint32(digit);
    }
    return value;
}

} // namespace

std::optional<QString> InstallText::joinInstallFolder(const QString &path, const QString &folderName, int maxChars)
{
    if (path.size() > maxChars || folderName.size() > maxChars)
        return std::nullopt;
    QString result;
    QString lastPart;
    bool started = false;
    bool afterSeparator = false;
    for (int i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (!started && c == QLatin1Char(' '))
            continue;
        started = true;
        if (c != QLatin1Char('/')) {
            // The last part is cleared only when a new one begins, so a trailing '/' does not lose
            // it. "  /opt//app/" with "app" yields "/opt/app" and nothing is appended.
            if (afterSeparator)
                lastPart.clear();
            lastPart.append(c);
            result.append(c);
            afterSeparator = false;
            continue;
        }
        if (i == path.size() - 1)
            break;
        if (!afterSeparator)
            result.append(c);
        afterSeparator = true;
    }
    if (!started)
        return std::nullopt;
    if (lastPart == folderName)
        return result;
    // "/" alone (or "///") leaves the walk with the root's separator only.
    if (!result.endsWith(QLatin1Char('/')))
        result.append(QLatin1Char('/'));
    result.append(folderName);
    if (result.size() > maxChars)
        return std::nullopt;
    return result;
}

std::optional<QString> InstallText::extractParameter(const QString &text, const QString &key, const QString &endMarker,
                                                     int maxChars)
{
    if (text.size() > maxChars || key.size() > maxChars || endMarker.size() > maxChars)
        return std::nullopt;
    const int at = key.isEmpty() ? -1 : text.indexOf(key);
    if (at < 0)
        return QString();
    // With key "name=" and marker ";", "name='My App';x=1" is cut to "'My App'" and then trimmed
    // to "My App".
    QString value = text.mid(at + key.size());
    const int end = endMarker.isEmpty() ? -1 : value.indexOf(endMarker);
    if (end >= 0)
        value.truncate(end);
    int first = 0;
    int last = value.size() - 1;
    while (first <= last && isTrimmed(value.at(first)))
        ++first;
    while (last >= first && isTrimmed(value.at(last)))
        --last;
    if (first > last)
        return value;
    return value.mid(first, last - first + 1);
}

std::optional<int> InstallText::myatoi(const QString &text, int maxChars)
{
    if (text.size() > maxChars)
        return std::nullopt;
    // Positions past the end read as a null character, which is no digit, so "0" alone falls
    // through to decimal.
    const auto at = [&text](int i) { return i < text.size() ? text.at(i) : QChar(); };
    if (at(0) == QLatin1Char('0') && (at(1) == QLatin1Char('x') || at(1) == QLatin1Char('X')))
        return int(readDigits(text, 2, 16));
    // "017" reads 15, but "08" is decimal 8 because 8 is no octal digit.
    if (at(0) == QLatin1Char('0') && digitValue(at(1), 8) >= 0)
        return int(readDigits(text, 1, 8));
    // Negating in unsigned arithmetic avoids signed overflow for "-2147483648".
    if (at(0) == QLatin1Char('-'))
        return int(0u - readDigits(text, 1, 10));
    return int(readDigits(text, 0, 10));
}

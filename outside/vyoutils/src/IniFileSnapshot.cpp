/*
 * Parses INI text into a flat hash once; later changes to the file are not seen. read() hands the
 * file's bytes to parse(), which tracks the current group line by line and lets parseValue() split
 * and unquote what follows the "=". Lookups then work on the joined "group/name" keys alone.
 */
#include "IniFileSnapshot.h"

#include <QFile>

namespace {

// One value after the "=": its parts between unquoted commas.
struct ValueParts
{
    QStringList parts;
    bool isList = false;
};

QChar escaped(QChar c)
{
    switch (c.unicode()) {
    case 'n': return QLatin1Char('\n');
    case 't': return QLatin1Char('\t');
    case 'r': return QLatin1Char('\r');
    case '0': return QChar();
    default: return c;
    }
}

// Scans one character at a time, collecting a part until an unquoted comma or the end. Blanks are
// trimmed around unquoted text but kept inside quotes: `a, "b, c" ; note` gives the list "a" and
// "b, c", the blank after the closing quote being dropped and the scan ending at the ";".
ValueParts parseValue(const QString &text)
{
    ValueParts value;
    QString part;
    bool quoted = false;
    bool hadQuotes = false;
    const auto finishPart = [&] {
        value.parts << (hadQuotes ? part : part.trimmed());
        part.clear();
        hadQuotes = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Tested before the quote, so an escaped quote is text and does not end the quoted part. A
        // backslash that ends the text has nothing to escape and is handled as an ordinary
        // character.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            part += escaped(text.at(++i));
        } else if (c == QLatin1Char('"')) {
            if (!quoted && !hadQuotes)
                part = part.trimmed();
            quoted = !quoted;
            hadQuotes = true;
        } else if (quoted) {
            part += c;
        } else if (c == QLatin1Char(';')) {
            break;
        } else if (c == QLatin1Char(',')) {
            finishPart();
            value.isList = true;
        } else if (!hadQuotes) {
            part += c;
        }
    }
    // Runs even for an empty value, so parts holds at least one entry and parse() can take the
    // first.
    finishPart();
    return value;
}

} // namespace

IniFileSnapshot IniFileSnapshot::read(const QString &path, bool *ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? parse(file.readAll()) : IniFileSnapshot();
}

IniFileSnapshot IniFileSnapshot::parse(const QByteArray &text)
{
    IniFileSnapshot snapshot;
    QString group;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            if (group == QLatin1String("General"))
                group.clear();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // Lines without "=" or with nothing before it are skipped.
        if (equals <= 0)
            continue;
        const QString name = line.left(equals).trimmed();
        const ValueParts value = parseValue(line.mid(equals + 1));
        const QString key = group.isEmpty() ? name : group + QLatin1Char('/') + name;
        // A key that occurs twice keeps its last value.
        snapshot.m_values.insert(key, value.isList ? QVariant(value.parts) : QVariant(value.parts.first()));
    }
    return snapshot;
}

QVariant IniFileSnapshot::value(const QString &key) const
{
    return m_values.value(key);
}

// Direct children only: with "a/b" and "a/c/d" stored, group "a" gives just "b". The order is the
// hash's, not the file's.
QStringList IniFileSnapshot::childKeys(const QString &group) const
{
    const QString prefix = group + QLatin1Char('/');
    QStringList keys;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (it.key().startsWith(prefix) && !it.key().midRef(prefix.size()).contains(QLatin1Char('/')))
            keys << it.key().mid(prefix.size());
    }
    return keys;
}

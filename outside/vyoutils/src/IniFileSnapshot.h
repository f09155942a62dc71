#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// The values of an INI file as it is on disk when read, in QSettings' reading
// of the format: "[group]" lines ("[General]" is the top level), "key=value"
// lines, ";" and "#" comment lines, a ";" outside quotes ending the value,
// double-quoted texts with backslash escapes, and unquoted commas making a
// list. QSettings itself may answer from its cache for a file rewritten
// within the same moment at the same size.
class IniFileSnapshot
{
public:
    // Empty when the file cannot be read; *ok tells which.
    static IniFileSnapshot read(const QString &path, bool *ok = nullptr);
    static IniFileSnapshot parse(const QByteArray &text);

    // key is "group/name", or "name" at the top level. A QString, or a
    // QStringList for a value with an unquoted comma; invalid when absent.
    QVariant value(const QString &key) const;
    QStringList childKeys(const QString &group) const;

private:
    QHash<QString, QVariant> m_values;
};

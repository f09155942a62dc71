#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads one monitor EDID given as lower-case hexadecimal text: maker letters,
// display name, production date, screen size, and whether it is one of the
// vendor's board displays.
class EDIDParser
{
public:
    // False with "Error edid info" in error when the text lacks the EDID header.
    bool setEdid(const QString &edid, QString &error);

    QString manufacturer() const { return m_manufacturer; }
    QString monitorName() const { return m_monitorName; }
    // "yyyy-MM"
    QString productionDate() const { return m_productionDate; }
    // "%1inch(%2cm * %3cm)"
    QString screenSize() const { return m_screenSize; }
    // WK310 or WK320 of the vendor.
    bool isR583Display() const { return m_r583; }
    // RN21A, RN22A, RN230 or RN24A of the vendor.
    bool isAccelerateDisplay() const { return m_accelerate; }

    // The text form setEdid takes, from the EDID bytes.
    static QString hexText(const QByteArray &edid);

private:
    void clear();
    // Byte n: line n / 16, column n % 16; missing or non-hex digits read as 0.
    int byteAt(int index) const;
    QString decodeManufacturer() const;
    QString decodeMonitorName(const QString &edid) const;
    QString decodeProductionDate() const;
    QString decodeScreenSize() const;

    QString m_manufacturer;
    QString m_monitorName;
    QString m_productionDate;
    QString m_screenSize;
    QStringList m_lines;
    bool m_r583 = false;
    bool m_accelerate = false;
};

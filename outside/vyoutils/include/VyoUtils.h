#pragma once

#include <QPoint>
#include <QString>

class QScreen;
class QWidget;

// Kinds of service address handed out by genLumetraUrl. Each maps to a key of
// the [services] group of the services file.
enum LUMETRA_URL_TYPE
{
    LUMETRA_URL_VERSION_FEATURES = 3,   // key "versionFeatures"
    LUMETRA_URL_HELP = 16,              // key "help"
};

class VyoUtils
{
public:
    static bool createAppDataDirectory();
    static QString appDataDirectory();
    static QString defaultSaveFilePath();          // ~/Videos/Ocuvi (the Movies location)
    static QString createDefaultSaveFilePath();    // creates it, returns it

    static QString getProcessorName();
    static QString getManufacturerName();           // DMI system vendor; empty when unreadable
    static QString getSystemProductName();          // DMI product name; empty when unreadable
    // Diagonal of the largest screen in inches, from its physical size; 0 without screens.
    static float getMaxScreenSize();
    static QScreen *screen(const QWidget *widget);
    static QScreen *screen(const QPoint &globalPos);

    static QString genLumetraUrl(LUMETRA_URL_TYPE type);
    // Starts <application folder>/VyoUpdater, detached, with exactly these four
    // arguments (no shell). True when it started.
    static bool callUpdateProgram(const QString &currentVersion, const QString &updateUrl,
                                  const QString &text3, const QString &text4);

    static void setTarselVersion(bool partnerEdition);
    static bool isTarselVersion();
    static bool isTestEnvironment();
    static QString getServerEnvironment();
    static QString getMachineUniqueFlag();          // a hash, never the raw machine id
    static quint64 getDefaultUid();
    static QString getOcuviDomainUrl(int kind);     // kind 1: the web-service base address
};

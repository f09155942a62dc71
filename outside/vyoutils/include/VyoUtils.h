#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

class QColor;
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
    // The type of the connection in use; Unknown without an answer.
    enum class NetworkConnection { Unknown, Wired, Wireless, Other };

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
    // The device pixel ratio of the widget's screen; 1 without a screen.
    static qreal screenDeviceRatio(const QWidget *widget);
    // The top-level widget whose address the handle value holds (the settings'
    // main-window value), or null when no such widget lives any more.
    static QWidget *liveTopLevelWidget(quint64 handle);
    static QScreen *screen(const QPoint &globalPos);

    static QString genLumetraUrl(LUMETRA_URL_TYPE type);
    // Starts <application folder>/VyoUpdater, detached (no shell), with the
    // updater's five arguments: the version, the update address, the
    // installation folder (the application folder), the program's file name
    // and the user name (reduced to letters, digits, blanks and ".-_@+", as
    // the updater takes it); with a sign-in address a sixth, that address up
    // to its query, the whole text in the updater's environment
    // (platform/SignInHandOver). True when it started.
    static bool callUpdateProgram(const QString &currentVersion, const QString &updateUrl, const QString &userName,
                                  const QString &signInAddress = QString());
    static QString updaterUserName(const QString &userName);

    static void setTarselVersion(bool partnerEdition);
    static bool isTarselVersion();
    static bool isTestEnvironment();
    static QString getServerEnvironment();
    static QString getMachineUniqueFlag();          // a hash, never the raw machine id
    static quint64 getDefaultUid();
    static QString getOcuviDomainUrl(int kind);     // kind 1: the web-service base address
    // The signed-in user belongs to the overseas region: the services file's
    // [web] region, overseas unless it says "china".
    static bool isUserOverseas();
    // The web address of the vendor's service without a trailing "/"; empty
    // when unusable. `web`: the address pages are opened at (the base address).
    static QString getDomainUrl(bool web);
    // The service's official web address, where its pages for the studio
    // live: the services file's web site, else the web-service base address.
    // No trailing "/"; empty when unusable.
    static QString getOcuviOfficialDomain();
    // The IPv4 address of the first interface that is up, running and not a
    // loopback; empty when there is none.
    static QString getAccessLocalAddress();
    // A QR code of `text` in `color` on white with a four-module quiet zone:
    // with scale 0 an SVG document of one unit a module, otherwise PNG bytes
    // with modules of `scale` pixels; empty when the text does not fit a QR
    // code or scale is negative.
    static QByteArray genQrCode(const QString &text, int scale, const QColor &color);
    // Asks NetworkManager afresh about the connection in use; isUsedWifi and
    // getWifiName answer from what it told. Any thread.
    static void initNetWorkDeviceInfo();
    static bool isUsedWifi();
    static NetworkConnection primaryConnection();
    // The SSID, control characters left out; empty unless on Wi-Fi.
    static QString getWifiName();
    // True while the window exists and the process its _NET_WM_PID names
    // runs; for a window that names no process of this machine, whether the
    // window exists. Any thread.
    static bool checkProcessIsRunningByWndId(quint64 window);
    // The content-service base address, without a trailing slash: [services]
    // cdnDynamic (dynamic) or cdn, else the web-service base address when
    // unset; empty when the address is refused or nothing is configured.
    static QString getCDNUrl(bool dynamic);
    // A path in the folder of `path` under which nothing exists yet: the path
    // itself, else its base name with " (1)", " (2)", ... before the suffix.
    static QString handleSameFileName(const QString &path);
    // Whether the whole text is a decimal number (digits, one optional point).
    static bool isNumber(const QString &text);
    // The operating system's name and version, as pages are told it.
    static QString getOsVersion();
};

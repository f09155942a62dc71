/*
 * Turns a help entry and the place it was chosen from into a web address and hands it to the
 * browser through the hub. A fixed table gives the site key and the two regional paths, and the
 * services file gives the site itself. The joined address must pass ServiceAddress before it is
 * returned. Callers use open, which counts the use first and then looks up the page.
 */
#include "HelpCenterLinks.h"

#include "studiodesk/BridgeConnector.h"
#include "VyoServicesConfig.h"
#include "VyoUtils.h"
#include "capture/CSaTrack.h"
#include "platform/ServiceAddress.h"

#include <QDebug>
#include <QUrl>

namespace {

struct HelpPage
{
    HelpCenterLinks::Entry entry;
    HelpCenterLinks::Form form;
    const char *site;   // services key without its region
    const char *chinaPath;
    const char *overseasPath;
};

// At most one row exists for an entry and form, as address stops at the first match. LiveStreaming
// has a Panel row only.
const HelpPage kHelpPages[] = {
    {HelpCenterLinks::Entry::UserGuide, HelpCenterLinks::Form::Menu, "helpSite", "/", "/"},
    {HelpCenterLinks::Entry::Faq, HelpCenterLinks::Form::Menu, "helpSite", "/faq/", "/faq/"},
    {HelpCenterLinks::Entry::Contact, HelpCenterLinks::Form::Menu, "contact", "", ""},
    {HelpCenterLinks::Entry::UserGuide, HelpCenterLinks::Form::Panel, "supportSite",
     "/docs/category/%E4%BD%BF%E7%94%A8%E6%8C%87%E5%8D%97", "/docs/category/get-started"},
    {HelpCenterLinks::Entry::Faq, HelpCenterLinks::Form::Panel, "supportSite",
     "/docs/category/%E5%B8%B8%E8%A7%81%E9%97%AE%E9%A2%98/", "/docs/category/faq"},
    {HelpCenterLinks::Entry::Contact, HelpCenterLinks::Form::Panel, "contact", "", ""},
    {HelpCenterLinks::Entry::LiveStreaming, HelpCenterLinks::Form::Panel, "supportSite",
     "/docs/category/%E7%9B%B4%E6%92%AD", "/docs/category/live-streaming"},
};

QString usageOf(HelpCenterLinks::Entry entry)
{
    switch (entry) {
    case HelpCenterLinks::Entry::UserGuide:
        return QStringLiteral("userguide");
    case HelpCenterLinks::Entry::Faq:
        return QStringLiteral("faq");
    case HelpCenterLinks::Entry::LiveStreaming:
        return QStringLiteral("livestreaming");
    case HelpCenterLinks::Entry::Contact:
        break;
    }
    // Contact leaves the switch and is counted as "feedback".
    return QStringLiteral("feedback");
}

} // namespace

QString HelpCenterLinks::address(Entry entry, Form form, bool overseas)
{
    for (const HelpPage &page : kHelpPages) {
        if (page.entry != entry || page.form != form)
            continue;
        // For example "helpSite" becomes "helpSiteOverseas" for an overseas user and
        // "helpSiteChina" otherwise.
        const QString key = QLatin1String(page.site) + (overseas ? QStringLiteral("Overseas") : QStringLiteral("China"));
        QString site = VyoServicesConfig::load().serviceUrl(key);
        // The paths bring their own leading slash, so a site ending in "/" joined with "/faq/"
        // would otherwise hold two in a row.
        while (site.endsWith(QLatin1Char('/')))
            site.chop(1);
        const QString address = site + QLatin1String(overseas ? page.overseasPath : page.chinaPath);
        QString why;
        // The site is tested by itself because an unset one would still leave a non-empty address
        // such as "/faq/".
        if (site.isEmpty() || !ServiceAddress::isAllowed(QUrl(address, QUrl::StrictMode), &why)) {
            qWarning().noquote() << "[HelpCenterLinks] no usable" << key << "address in the services file" << why;
            return QString();
        }
        return address;
    }
    // Reached when the table has no row for the pair, such as LiveStreaming with Menu.
    return QString();
}

void HelpCenterLinks::open(Entry entry, Form form)
{
    // Counted before the lookup, so a use is recorded even if no page can be opened.
    track(usageOf(entry));
    const QString page = address(entry, form, VyoUtils::isUserOverseas());
    if (!page.isEmpty())
        emit BridgeConnector::getInstance()->signalOpenUrlInBrowser(page);
}

void HelpCenterLinks::track(const QString &operation)
{
    EVENTPARAMS properties;
    properties.insert(QStringLiteral("operation_type"), operation);
    CSaTrack::CreateInstance()->track(QStringLiteral("HelpCenter"), properties);
}

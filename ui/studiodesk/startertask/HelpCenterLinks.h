#pragma once

#include <QString>

// The help centre's pages: the user guide, the FAQ, the contact page and the
// live streaming guide (the stream settings' help), on
// the China or the overseas site by the user's region. The six sites are
// settings of the services file ([services] helpSiteChina, helpSiteOverseas,
// supportSiteChina, supportSiteOverseas, contactChina, contactOverseas); the
// paths are fixed. Pages open through the hub's browser handler, each use
// counted as a "HelpCenter" usage event. Main thread.
class HelpCenterLinks
{
public:
    enum class Entry { UserGuide, Faq, Contact, LiveStreaming };
    // The menu opens the help site, the guidance panel the support site.
    enum class Form { Menu, Panel };

    // Empty when the site is not set or not an allowed address.
    static QString address(Entry entry, Form form, bool overseas);
    // Records the entry's usage event and opens its page for the user's region.
    static void open(Entry entry, Form form);
    // "HelpCenter" with the single "operation_type" property.
    static void track(const QString &operation);
};

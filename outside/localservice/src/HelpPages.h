#pragma once

class RouteTable;

// The studio's short offline guide, served as the help and support sites of
// the local service: the user guide and the FAQ at the paths the studio's
// help centre appends to each site (both regions' forms), and a contact page.
// The pages are built into the program.
class HelpPages
{
public:
    static void addTo(RouteTable &routes);
};

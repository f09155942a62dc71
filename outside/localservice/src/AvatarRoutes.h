#pragma once

class RouteTable;

// The 3D avatar catalogue of the local service: a fixed list of the
// project's own avatars with their posters and figure files, built into the
// program. Open routes: the studio asks for it whether or not anyone is
// signed in.
class AvatarRoutes
{
public:
    static void addTo(RouteTable &routes);
};

#pragma once

class EpisodeInfoManager;

// The studio's lists that follow the scenario store: the phone-mirror
// registry and the shared-window list hear which sources leave, and the
// storyboard clean-up decides whether a scene may go. The store names none
// of them; whoever assembles the studio attaches them here.
class StoreListeners
{
public:
    // The lists are told at once, on the store's thread. Attaching the same
    // store again changes nothing.
    static void attach(EpisodeInfoManager *store);
};

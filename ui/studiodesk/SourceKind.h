#pragma once

// The phone-mirror pair of a source: started 1 and the mirror's source type
// (9 AirPlay, 10 companion app) for a source made when a mirror starts.
struct SourceKind
{
    int started = 0;
    int mirrorType = 9;
};

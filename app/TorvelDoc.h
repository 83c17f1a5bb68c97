// The document: the loaded test with its channel rows and the processing of the channels.
#pragma once

#include <memory>

class grid_data;

class CTorvelDoc {
public:
    CTorvelDoc();
    virtual ~CTorvelDoc();

    // The MHD compensation filter of one row: filters the row's channel with the row's sensor
    // parameters (radians per second converted to degrees per second first), then marks channel
    // and row as computed: channel YUNITS "DEGREES/SEC" and status "COMPUTED", row YUNITS "DPS",
    // DASTAT "CM", Status 3 and INSCOM "CMP NO: " + curve number + " " + the former INSCOM.
    // Exceptions of the channel operations pass to the caller; a channel without samples fails
    // with "No Information." before the channel or the row changes.
    static void ApplyMhdCompensation(const std::shared_ptr<grid_data>& row);
};

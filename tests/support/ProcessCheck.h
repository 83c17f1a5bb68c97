// What Process should give for one channel, computed directly: the source row's channel loaded
// afresh through the document's agent, Butterworth-filtered at the document's class when asked and
// corrected by its sensor's MHD compensation filter. Also reads a written file whole.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "agents/DataAgent.h"
#include "app/GridData.h"
#include "app/TorvelDoc.h"
#include "signal/NSignal.h"

namespace testsupport {

inline std::vector<double> ExpectedComputedSamples(CTorvelDoc& doc, const std::shared_ptr<grid_data>& source,
                                                   bool butterworth) {
    auto row = std::make_shared<grid_data>();
    CTorvelDoc::CopyRow(row, source);
    EXPECT_TRUE(doc.DataAgent->LoadSignal(source->GetCurno(), *row->Signal)) << doc.DataAgent->GetErrorText();
    if (butterworth) row->Signal->FilterByChannelClass(doc.Cfc);
    CTorvelDoc::ApplyMhdCompensation(row);
    return row->Signal->GetYValues();
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testsupport

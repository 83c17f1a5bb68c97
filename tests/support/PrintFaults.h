// The faults a print job to a file meets, and what a test checks after one: the old file byte for
// byte as it was, nothing else in its folder, one error box naming the file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/print/PrintOutput.h"
#include "platform/ui/Types.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Testing.h"

namespace testsupport {

enum class PrintFaultKind {
    RefusedPage,  // the printer refuses the second page
    RefusedEnd,   // the printer cannot end the job
    DiskFull,     // writes past the first 4 KiB of a file are refused
    RenameFails,  // the temporary file is gone when it is to take the file's place
};

struct PrintFaultCase {
    PrintFaultKind kind;
    const char* name;
};
inline const PrintFaultCase kPrintFaults[] = {{PrintFaultKind::RefusedPage, "refused page"},
                                              {PrintFaultKind::RefusedEnd, "refused end"},
                                              {PrintFaultKind::DiskFull, "disk full"},
                                              {PrintFaultKind::RenameFails, "rename fails"}};

// The fault, met by every print job while this lives.
class PrintFault {
public:
    explicit PrintFault(PrintFaultKind kind) {
        switch (kind) {
            case PrintFaultKind::RefusedPage:
                print::SetPrintFault([](print::PrintStep step, const std::string&) { return step != print::PrintStep::NewPage; });
                break;
            case PrintFaultKind::RefusedEnd:
                print::SetPrintFault([](print::PrintStep step, const std::string&) { return step != print::PrintStep::End; });
                break;
            case PrintFaultKind::DiskFull: m_limit.emplace(4096); break;
            case PrintFaultKind::RenameFails:
                print::SetPrintFault([](print::PrintStep step, const std::string& temporary) {
                    if (step == print::PrintStep::Commit) std::filesystem::remove(temporary);
                    return true;
                });
                break;
        }
    }
    ~PrintFault() { print::SetPrintFault({}); }
    PrintFault(const PrintFault&) = delete;
    PrintFault& operator=(const PrintFault&) = delete;

private:
    std::optional<FileSizeLimit> m_limit;
};

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The names of the entries of a folder, hidden ones too, sorted.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// After a failed print to `file`: it holds `old` as it was, nothing else stands in its folder, and
// one error box named it.
inline void ExpectFailedPrintKept(const std::filesystem::path& file, const std::string& old,
                                  const std::vector<ui::testing::RecordedMessage>& messages) {
    const std::string now = FileBytes(file);
    EXPECT_TRUE(now == old) << "the old file of " << old.size() << " bytes now holds " << now.size();
    EXPECT_EQ(FolderEntries(file.parent_path()), std::vector<std::string>{file.filename().string()});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find(file.string()), std::string::npos) << messages[0].text;
    EXPECT_EQ(messages[0].Icon(), ui::MB_ICONERROR) << messages[0].text;
}

}  // namespace testsupport

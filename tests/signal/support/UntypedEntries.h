// Folders whose entries report no type, as some file systems give them: while one of these lives
// (and is on), every entry readdir answers in the test executable has the type DT_UNKNOWN, so that
// whoever reads a folder has to ask for each entry's type itself. UntypedEntries.cpp replaces
// readdir in the executable that links it, passing each call on to the C library's.
#pragma once

namespace testsupport {

class UntypedEntries {
public:
    explicit UntypedEntries(bool on = true);
    ~UntypedEntries();
    UntypedEntries(const UntypedEntries&) = delete;
    UntypedEntries& operator=(const UntypedEntries&) = delete;
    // The entries whose type was taken away since this one began.
    long long Untyped() const;

private:
    bool m_on;
    long long m_start;
};

}  // namespace testsupport

/*
 * Tries three services of the os layer: version formatting, the current system and its
 * replacement, and the sorting of shell targets. CurrentSystem is asked before, during and after
 * the life of a ScopedSystem. The paths to classify lie in a temporary directory that is filled
 * first, since the expected kinds depend on what exists on disk and on its execute bit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/os/ShellTarget.h"
#include "platform/os/System.h"
#include "tests/support/TempDir.h"

TEST(OsSystem, VersionNumbersAreFourCommaSeparatedNumbers) {
    EXPECT_EQ(os::FormatVersionNumbers({1, 0, 0, 3}), "1,0,0,3");
    // 4294967295 is the largest 32-bit unsigned value; formatted as a signed number it would come
    // out as -1.
    EXPECT_EQ(os::FormatVersionNumbers({4294967295u, 12, 0, 65535}), "4294967295,12,0,65535");
    // The build's own version: the project version, missing parts as 0.
    const os::VersionInfo built = os::BuiltVersion();
    EXPECT_EQ(built.ProductVersionNumbers(), "1,0,0,0");
    EXPECT_EQ(built.FileVersionNumbers(), "1,0,0,0");
}

TEST(OsSystem, WorkingDirectoryEndsWithSlashAndInstalledSystemIsUsed) {
    const std::string dir = os::CurrentSystem().WorkingDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');

    // `other` is declared outside the inner block so that it outlives `scoped`, whose end takes it
    // out of use again.
    struct Other : os::System {
        std::string UserName() const override { return "someone"; }
    } other;
    {
        os::ScopedSystem scoped(other);
        EXPECT_EQ(os::CurrentSystem().UserName(), "someone");
    }
    EXPECT_NE(&os::CurrentSystem(), &other);
}

TEST(OsShellTarget, AddressesAndFilesAreClassified) {
    testsupport::TempDir tmp;
    const std::string text = tmp.write("report.pdf", "%PDF-1.4\n");
    const std::string program = tmp.write("run.sh", "#!/bin/sh\necho hi\n");
    ::chmod(program.c_str(), 0755);
    std::filesystem::create_directories(tmp.path() / "folder");

    struct Case {
        std::string target;
        os::ShellTargetKind kind;
    };
    const Case cases[] = {
        {"http://example.org/a", os::ShellTargetKind::WebAddress},
        {"HTTPS://example.org/", os::ShellTargetKind::WebAddress},
        {"mailto:someone@example.org", os::ShellTargetKind::MailAddress},
        {"mailto:", os::ShellTargetKind::Refused},
        {"https://example.org/a b", os::ShellTargetKind::Refused},
        {"file:///etc/passwd", os::ShellTargetKind::Refused},
        {"javascript:alert(1)", os::ShellTargetKind::Refused},
        {"ftp://example.org/", os::ShellTargetKind::Refused},
        {"", os::ShellTargetKind::Refused},
        {text, os::ShellTargetKind::LocalFile},
        {program, os::ShellTargetKind::Refused},  // execute bit
        {tmp.dir() + "folder", os::ShellTargetKind::Refused},
        {tmp.dir() + "missing.pdf", os::ShellTargetKind::Refused},
        {"Q:\\evdata\\report.pdf", os::ShellTargetKind::Refused},  // no such file
    };
    for (const Case& c : cases) {
        const os::ShellTarget t = os::ClassifyShellTarget(c.target);
        EXPECT_EQ(t.kind, c.kind) << c.target;
        // The error text and the kind must agree: the text is empty exactly when the target is not
        // refused.
        EXPECT_EQ(t.error.empty(), c.kind != os::ShellTargetKind::Refused) << c.target;
    }
    EXPECT_EQ(os::ClassifyShellTarget(tmp.dir() + "missing.pdf").error, "The system cannot find the file specified.");
}

/*
 * Drives tq::CFile, a reference made of a kind, a folder path, a file name, a full path and the
 * contents read, against real temporary folders. The setters fill in path and name, MakeFullPath
 * joins the two, and ReadWholeFile joins them itself before it reads. The three searches look in
 * the path's folder and, on success, replace the name. Failures arrive as std::logic_error, whose
 * text ErrorOf turns into a string to compare. The search tables run twice through
 * WithAndWithoutEntryTypes, and the last test refuses memory allocations one by one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "signal/File.h"
#include "tests/signal/support/UntypedEntries.h"
#include "tests/support/AllocationFaults.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// The text of the std::logic_error that `call` throws; "" when it throws none.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        // An exception of another type is not caught here; it leaves the test body and gtest
        // reports it as a failure.
        call();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST(File, NewReferenceIsEmptyAndTestsFalse) {
    tq::CFile f;
    EXPECT_EQ(f.GetKind(), 200);
    EXPECT_TRUE(f.GetPath().empty());
    EXPECT_TRUE(f.GetFileName().empty());
    EXPECT_TRUE(f.GetFullPath().empty());
    EXPECT_TRUE(f.GetContents().empty());
    EXPECT_FALSE(f.IsDirectory());
    EXPECT_FALSE(f.Exists());
}

TEST(File, SetPathAppendsSeparatorAndChecksTheFolder) {
    TempDir t;
    tq::CFile f;
    f.SetPath(t.path().string());
    // dir() ends in a separator while path().string() does not, so equality shows that SetPath
    // added it. The second call passes a path that already has one, which must not be doubled.
    EXPECT_EQ(f.GetPath(), t.dir());
    EXPECT_TRUE(f.IsDirectory());
    f.SetPath(t.dir());
    EXPECT_EQ(f.GetPath(), t.dir());

    const std::string missing = t.dir() + "missing";
    EXPECT_EQ(ErrorOf([&] { f.SetPath(missing); }), "Invalid Directory: " + missing + "/");
    EXPECT_EQ(f.GetPath(), missing + "/");  // the rejected text stays
    EXPECT_FALSE(f.IsDirectory());

    t.write("plain.txt", "x");
    // An existing file is no folder, so it is rejected too, and the message shows the text with
    // the slash already added.
    EXPECT_EQ(ErrorOf([&] { f.SetPath(t.dir() + "plain.txt"); }), "Invalid Directory: " + t.dir() + "plain.txt/");
}

TEST(File, FailedSettersKeepTheOtherMembers) {
    TempDir t;
    tq::CFile f;
    f.SetPath(t.dir());
    f.SetFileName("a.txt");
    f.MakeFullPath();
    struct Case {
        std::function<void(tq::CFile&)> call;
        const char* message;
    };
    const Case cases[] = {
        {[](tq::CFile& x) { x.SetPath(""); }, "Path is empty."},
        {[](tq::CFile& x) { x.SetFileName(""); }, "File Name is empty."},
        {[](tq::CFile& x) { x.SetPathAndFileName(""); }, "Path and File Name is empty."},
    };
    // All cases act on the same f, so a setter that cleared a member before throwing would also
    // break the checks of the cases after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ErrorOf([&] { c.call(f); }), c.message);
        EXPECT_EQ(f.GetPath(), t.dir());
        EXPECT_EQ(f.GetFileName(), "a.txt");
        EXPECT_EQ(f.GetFullPath(), t.dir() + "a.txt");
    }

    tq::CFile noDirectory;
    noDirectory.SetFileName("a.txt");
    // MakeFullPath needs both parts: a name alone gives "Empty path", a path alone gives "Empty
    // file name" and leaves the full path empty.
    EXPECT_EQ(ErrorOf([&] { noDirectory.MakeFullPath(); }), "Empty path");
    tq::CFile noName;
    noName.SetPath(t.dir());
    EXPECT_EQ(ErrorOf([&] { noName.MakeFullPath(); }), "Empty file name");
    EXPECT_TRUE(noName.GetFullPath().empty());
}

TEST(File, SetPathAndFileNameSplitsAFullPath) {
    TempDir t;
    t.write("sub/data.ev5", "x");
    tq::CFile f;
    // The split falls at the last separator: ".../sub/data.ev5" gives the path ".../sub/" and the
    // name "data.ev5". The full path is set as well, with no call to MakeFullPath.
    f.SetPathAndFileName(t.dir() + "sub/data.ev5");
    EXPECT_EQ(f.GetPath(), t.dir() + "sub/");
    EXPECT_EQ(f.GetFileName(), "data.ev5");
    EXPECT_EQ(f.GetFullPath(), t.dir() + "sub/data.ev5");
    EXPECT_TRUE(f.Exists());

    // The file itself need not exist, its folder must.
    f.SetPathAndFileName(t.dir() + "sub/new.ev5");
    EXPECT_EQ(f.GetFullPath(), t.dir() + "sub/new.ev5");
    EXPECT_FALSE(f.Exists());

    EXPECT_EQ(ErrorOf([&] { f.SetPathAndFileName(t.dir() + "nowhere/x.ev5"); }),
              "Invalid Directory: " + t.dir() + "nowhere/");
    // The folder is checked before the name and full path are replaced, so both still describe
    // new.ev5.
    EXPECT_EQ(f.GetFileName(), "new.ev5");
    EXPECT_EQ(f.GetFullPath(), t.dir() + "sub/new.ev5");
}

TEST(File, RelativePathsAreTakenAgainstTheInitialWorkingDirectory) {
    TempDir t;
    t.write("sub/data.txt", "x");
    const fs::path initial = fs::current_path();
    // Worked out before chdir, because it has to be relative to the initial directory. From inside
    // the temporary folder the same text would normally lead elsewhere.
    const std::string relative = fs::relative(t.path() / "sub", initial).string();
    ASSERT_FALSE(relative.empty());
    ASSERT_EQ(chdir(t.path().c_str()), 0);  // the program's working directory moves on
    tq::CFile f;
    // Between the two chdir calls results are only collected. A failing ASSERT there would return
    // at once and leave the whole process, and so the later tests, in the temporary folder.
    std::string error = ErrorOf([&] {
        f.SetPath(relative);
        f.SetFileName("data.txt");
        f.MakeFullPath();
    });
    const bool exists = f.Exists();
    tq::CFile split;
    std::string splitError = ErrorOf([&] { split.SetPathAndFileName(relative + "/data.txt"); });
    ASSERT_EQ(chdir(initial.c_str()), 0);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(exists);
    EXPECT_EQ(splitError, "");
    EXPECT_EQ(split.GetFullPath(), (initial / relative).string() + "/data.txt");
}

TEST(File, ReadWholeFileReadsTextModeAndKeepsContentsOnFailure) {
    TempDir t;
    // Reading in text mode turns "\r\n" into "\n" but leaves a lone "\r": "two\rthree" comes back
    // unchanged, and the final "\r\n" becomes an empty line.
    t.write("a.txt", "one\r\ntwo\rthree\n\r\n");
    tq::CFile f;
    f.SetPath(t.dir());
    f.SetFileName("a.txt");
    f.ReadWholeFile();
    EXPECT_EQ(f.GetFullPath(), t.dir() + "a.txt");
    EXPECT_EQ(f.GetContents(), "one\ntwo\rthree\n\n");

    t.write("empty.txt", "");
    f.SetFileName("empty.txt");
    f.ReadWholeFile();
    EXPECT_EQ(f.GetContents(), "");
    // The contents are filled again after the empty file, since empty contents could not show that
    // the failing reads below keep the old ones.
    f.SetFileName("a.txt");
    f.ReadWholeFile();

    fs::create_directory(t.path() / "folder");
    // A folder under the given name fails with the same message as a missing file.
    for (const char* name : {"missing.txt", "folder"}) {
        SCOPED_TRACE(name);
        f.SetFileName(name);
        EXPECT_EQ(ErrorOf([&] { f.ReadWholeFile(); }), "Failure to open file: " + t.dir() + name + " for reading.");
        EXPECT_EQ(f.GetContents(), "one\ntwo\rthree\n\n");
    }
    tq::CFile noName;
    noName.SetPath(t.dir());
    EXPECT_EQ(ErrorOf([&] { noName.ReadWholeFile(); }), "Empty file name");
}

TEST(File, NamedFileFallsBackToTheOneCaseVariant) {
    TempDir t;
    // The two Pair names must be two separate files, so this test needs a file system that tells
    // upper from lower case.
    t.write("TEST123.EV5", "upper");
    t.write("Pair.txt", "1");
    t.write("PAIR.txt", "2");
    tq::CFile f;
    f.SetPath(t.dir());

    f.SetFileName("test123.ev5");
    f.MakeFullPath();
    EXPECT_TRUE(f.Exists());
    f.ReadWholeFile();
    EXPECT_EQ(f.GetContents(), "upper");
    // The reference keeps the spelling it was given; the fallback to TEST123.EV5 happens when the
    // file is looked up, not in the stored name.
    EXPECT_EQ(f.GetFileName(), "test123.ev5");
    EXPECT_EQ(tq::ResolveFileCase(t.dir() + "test123.ev5"), t.dir() + "TEST123.EV5");

    // An exact name wins; two case variants leave nothing to choose.
    f.SetFileName("PAIR.txt");
    f.ReadWholeFile();
    EXPECT_EQ(f.GetContents(), "2");
    // No file is spelled pair.txt, and both Pair.txt and PAIR.txt differ from it in case alone, so
    // the lookup finds neither.
    f.SetFileName("pair.txt");
    f.MakeFullPath();
    EXPECT_FALSE(f.Exists());
    EXPECT_NE(ErrorOf([&] { f.ReadWholeFile(); }), "");

    // Only the last component is matched without regard to case.
    tq::CFile upperFolder;
    upperFolder.SetPath(t.path().parent_path().string());
    // The name carries a folder part here, so the joined path is parent, folder, then test123.ev5.
    // The folder is spelled exactly and the fallback is needed for the last part alone.
    upperFolder.SetFileName(t.path().filename().string() + "/test123.ev5");
    upperFolder.MakeFullPath();
    EXPECT_TRUE(upperFolder.Exists());
    EXPECT_FALSE(tq::CFile().Exists());
}

// A folder holding the given files (and, for names ending in '/', subfolders).
void Fill(const TempDir& t, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        // Names must not be empty, as back() on an empty string is undefined.
        if (name.back() == '/')
            fs::create_directories(t.path() / name);
        else
            t.write(name, "x");
    }
}

// Runs `table` over folders whose entries report their type, then over the same folders whose
// entries do not (each entry's type then asked for): the searches must answer the same.
void WithAndWithoutEntryTypes(const std::function<void()>& table) {
    for (const bool untyped : {false, true}) {
        SCOPED_TRACE(untyped ? "entries that report no type" : "entries that report their type");
        // Lives until the end of the round, so the whole table runs while it is in place.
        const testsupport::UntypedEntries entries(untyped);
        table();
        // Without this count the second round could pass while reading the folders the ordinary
        // way, and would prove nothing.
        if (untyped) {
            EXPECT_GT(entries.Untyped(), 0) << "the folders were read without the seam";
        }
    }
}

// One row for the curve and UDS searches: files fills a fresh folder, kind goes to SetKind and
// curve is the number searched for.
struct SearchCase {
    std::vector<std::string> files;
    int kind;
    int curve;
    std::string found;  // the name found, or the error text when `error`
    bool error = false;
};

TEST(File, FindCurveFile) {
    // For kind 5 the extension is the number, with or without leading zeros up to three digits:
    // .7, .07 and .007 are curve 7, but .0120 is not curve 120. For kinds 21 and 1 the number is
    // taken from index 7 of the name: "045" in v01234_045dcg.uds, "04" in x01234_04. Hence run.1
    // is no match for kind 21, and 1000 does not fit in three digits.
    const std::vector<SearchCase> cases = {
        {{"test.007"}, 5, 7, "test.007"},
        {{"test.7"}, 5, 7, "test.7"},
        {{"test.07"}, 5, 7, "test.07"},
        {{"README", "ab.txt", "test.ev5", "test.045"}, 5, 45, "test.045"},
        {{"test.12", "test.0120", "test.120"}, 5, 120, "test.120"},
        {{"test.0120"}, 5, 120, "Curve Number Extension: 120 was not found.", true},
        {{"test.007/", "test.7"}, 5, 7, "test.7"},  // a subfolder is skipped
        {{".007", "x.1.7"}, 5, 7, "x.1.7"},         // a leading dot starts no extension
        {{"B.001", "a.1"}, 5, 1, "a.1"},            // order without regard to case
        {{"a.1", "A.1"}, 5, 1, "A.1"},              // then by bytes
        {{"v01234_045dcg.uds"}, 21, 45, "v01234_045dcg.uds"},
        {{"ab.txt", "README", "V01234_045DCG.UDS"}, 21, 45, "V01234_045DCG.UDS"},
        {{"x01234_04"}, 1, 4, "x01234_04"},
        {{"run.1"}, 21, 1, "Curve Number Extension: 1 was not found.", true},
        {{"v01234_001___.uds"}, 5, 1, "Curve Number Extension: 1 was not found.", true},
        {{"v01234_045dcg.uds"}, 21, 1000, "Curve Number Extension: 1000 was not found.", true},
        // numbers out of range match nothing, not even names without the compared text
        {{"abcdefg", "abcdefgh"}, 21, 0, "Curve Number Extension: 0 was not found.", true},
        {{"run.", "run"}, 5, -3, "Curve Number Extension: -3 was not found.", true},
    };
    WithAndWithoutEntryTypes([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.files.front() + " curve " + std::to_string(c.curve));
            TempDir t;
            Fill(t, c.files);
            tq::CFile f;
            f.SetKind(c.kind);
            f.SetPath(t.dir());
            // A name set beforehand shows whether a failed search leaves it alone.
            f.SetFileName("before.txt");
            if (c.error) {
                EXPECT_EQ(ErrorOf([&] { f.FindCurveFile(c.curve); }), c.found);
                EXPECT_EQ(f.GetFileName(), "before.txt");
            } else {
                EXPECT_EQ(f.FindCurveFile(c.curve), c.found);
                EXPECT_EQ(f.GetFileName(), c.found);
                // A search sets the name and not the full path, so call MakeFullPath or
                // ReadWholeFile after it before relying on GetFullPath.
                EXPECT_TRUE(f.GetFullPath().empty());  // not rebuilt
            }
        }
    });
}

TEST(File, FindUDSFile) {
    // A match is one letter, five digits, an underscore, the three-digit curve and a .uds
    // extension in either case. Files are tried in name order, and "0x5" in the number's place
    // raises the cast error: a01234_0x5dcg.uds comes before the match and ends the search, while
    // z01234_0x5dcg.uds comes after it and is never reached. ErrorOf sees that error, so it must
    // arrive as a std::logic_error.
    const std::vector<SearchCase> cases = {
        {{"v01234_045dcg.uds"}, 21, 45, "v01234_045dcg.uds"},
        {{"V01234_045DCG.UDS"}, 21, 45, "V01234_045DCG.UDS"},
        {{"b00007_001a__.Uds", "v00007_002a__.uds"}, 21, 2, "v00007_002a__.uds"},
        {{"v01234_045dcg.txt", "v1234_045dcg.uds", "vv01234_045dcg.uds", "v01234_045dcg.uds/"},
         21,
         45,
         "A UDS file was not found for Curve Number: 45",
         true},
        {{"v01234_045dcg.uds"}, 21, 46, "A UDS file was not found for Curve Number: 46", true},
        {{"a01234_0x5dcg.uds", "v01234_045dcg.uds"},
         21,
         45,
         "bad lexical cast: source type value could not be interpreted as target",
         true},
        {{"v01234_045dcg.uds", "z01234_0x5dcg.uds"}, 21, 45, "v01234_045dcg.uds"},
    };
    WithAndWithoutEntryTypes([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.files.front() + " curve " + std::to_string(c.curve));
            TempDir t;
            Fill(t, c.files);
            tq::CFile f;
            f.SetKind(c.kind);
            f.SetPath(t.dir());
            if (c.error) {
                EXPECT_EQ(ErrorOf([&] { f.FindUDSFile(c.curve); }), c.found);
                EXPECT_TRUE(f.GetFileName().empty());
            } else {
                EXPECT_EQ(f.FindUDSFile(c.curve), c.found);
                EXPECT_EQ(f.GetFileName(), c.found);
            }
        }
    });
}

TEST(File, FindFileByExtension) {
    struct Case {
        std::vector<std::string> files;
        std::string extension;
        std::string found;
        bool error = false;
    };
    // The file's extension is compared in lower case but the argument is taken as it stands: "ev5"
    // finds TEST123.EV5, "EV5" does not. The argument has no dot, and a file named just "v5" has
    // no extension to match.
    const std::vector<Case> cases = {
        {{"TEST123.EV5"}, "ev5", "TEST123.EV5"},
        {{"a.txt", "Test.Ev5", "zz.ev5"}, "ev5", "Test.Ev5"},
        {{"run.e5x", "run.ev5"}, "e5x", "run.e5x"},
        {{"x.ev5/", "y.ev5"}, "ev5", "y.ev5"},
        {{"TEST123.EV5"}, "EV5", "A file with the extension: EV5 was not found.", true},
        {{"TEST123.ev5"}, ".ev5", "A file with the extension: .ev5 was not found.", true},
        {{"ev5.txt"}, "ev5", "A file with the extension: ev5 was not found.", true},
        {{"v5", "5"}, "v5", "A file with the extension: v5 was not found.", true},
        {{"a.ev5"}, "", "Extension is empty", true},
    };
    WithAndWithoutEntryTypes([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.files.front() + " " + c.extension);
            TempDir t;
            Fill(t, c.files);
            tq::CFile f;
            f.SetPath(t.dir());
            f.SetFileName("before.txt");
            if (c.error) {
                EXPECT_EQ(ErrorOf([&] { f.FindFileByExtension(c.extension); }), c.found);
                EXPECT_EQ(f.GetFileName(), "before.txt");
            } else {
                EXPECT_EQ(f.FindFileByExtension(c.extension), c.found);
                EXPECT_EQ(f.GetFileName(), c.found);
            }
        }
    });
}

// The searches answer from the listing they keep; a file added after it is found all the same, and
// a reference set to another folder searches that folder.
TEST(File, SearchesFindFilesAddedAfterTheFolderWasListed) {
    TempDir t;
    Fill(t, {"run.1", "run.2"});
    tq::CFile f;
    f.SetKind(5);
    f.SetPath(t.dir());
    // This first search lists the folder, so the files written next are not in the kept listing.
    EXPECT_EQ(f.FindCurveFile(2), "run.2");
    Fill(t, {"run.003", "v01234_045dcg.uds", "late.ev5"});
    EXPECT_EQ(f.FindCurveFile(3), "run.003");
    EXPECT_EQ(f.FindCurveFile(1), "run.1");
    EXPECT_EQ(f.FindUDSFile(45), "v01234_045dcg.uds");
    EXPECT_EQ(f.FindFileByExtension("ev5"), "late.ev5");
    // Curve 4 is absent from the old and the new files alike, so the search still has to fail, and
    // the name found last stays.
    EXPECT_EQ(ErrorOf([&] { f.FindCurveFile(4); }), "Curve Number Extension: 4 was not found.");
    EXPECT_EQ(f.GetFileName(), "late.ev5");

    TempDir other;
    Fill(other, {"other.2"});
    f.SetPath(other.dir());
    // Answering from the first folder's listing would give run.2 here, and would find run.1 for
    // the next search.
    EXPECT_EQ(f.FindCurveFile(2), "other.2");
    EXPECT_EQ(ErrorOf([&] { f.FindCurveFile(1); }), "Curve Number Extension: 1 was not found.");
}

TEST(File, SearchesNeedAnExistingDirectory) {
    tq::CFile none;
    EXPECT_EQ(ErrorOf([&] { none.FindCurveFile(1); }), "Invalid path");
    EXPECT_EQ(ErrorOf([&] { none.FindUDSFile(1); }), "Invalid path");
    EXPECT_EQ(ErrorOf([&] { none.FindFileByExtension("ev5"); }), "Invalid path");

    tq::CFile gone;
    {
        // The folder is removed when this block ends, after SetPath has accepted it. The searches
        // therefore have to check the folder again and not rely on the earlier success.
        TempDir t;
        t.write("v01234_001___.uds", "x");
        gone.SetPath(t.dir());
    }
    EXPECT_EQ(ErrorOf([&] { gone.FindUDSFile(1); }), "Invalid path");
    EXPECT_EQ(ErrorOf([&] { gone.FindFileByExtension("uds"); }), "Invalid path");
}

// A folder or file check that runs out of memory, at any of its allocations, fails with the
// refusal: it never answers that an existing folder or file is not there.
TEST(File, ChecksThatRunOutOfMemoryAnswerNothingAboutTheFolderOrFile) {
    TempDir t;
    const std::string file = t.write("run.ev5", "x");
    struct Check {
        const char* what;
        std::function<bool()> answer;  // true: found
    };
    // Each answer builds its own CFile, so nothing remembered from one refused round can help the
    // next.
    const Check checks[] = {
        {"SetPath", [&] { tq::CFile f; f.SetPath(t.dir() + "./"); return true; }},
        {"IsDirectory", [&] { tq::CFile f; f.SetPath(t.dir()); return f.IsDirectory(); }},
        {"SetPathAndFileName", [&] { tq::CFile f; f.SetPathAndFileName(file); return true; }},
        {"Exists", [&] { tq::CFile f; f.SetPathAndFileName(file); return f.Exists(); }},
    };
    for (const Check& check : checks) {
        // Round k refuses the k-th allocation, until a round ends with none refused. For a check
        // that makes 3 allocations, rounds 1 to 3 must answer "refused" and round 4 must answer
        // "found".
        long long k = 1;
        for (bool reached = true; reached; ++k) {
            SCOPED_TRACE(std::string(check.what) + ", allocation " + std::to_string(k) + " refused");
            std::string answer;
            // Armed after the trace text is built, so that the test's own strings are not counted.
            testsupport::alloc::RefuseNth(k);
            try {
                answer = check.answer() ? "found" : "not found";
            } catch (const std::bad_alloc&) {
                answer = "refused";
            } catch (const std::logic_error& e) {
                // Copying the message may allocate, and that allocation must be neither counted
                // nor refused.
                testsupport::alloc::Paused paused;
                answer = e.what();
            }
            // Read before disarming, and both come before EXPECT_EQ, whose own allocations have to
            // succeed.
            reached = testsupport::alloc::Refused();
            testsupport::alloc::Disarm();
            EXPECT_EQ(answer, reached ? "refused" : "found");
        }
        // The loop adds one to k after its last round too, so a check without any allocation ends
        // at 2. A larger k means at least one refusal took place.
        EXPECT_GT(k, 2) << check.what << " takes no memory";
    }
}

}  // namespace

// A reference to one file: an existing directory, a file name, the full path made from them, the
// text read from the file and a kind code; with the searches for a curve's file in the directory.
#pragma once

#include <memory>
#include <string>

namespace tq {

// The sorted names of a directory's files with the look-ups of the searches (signal/File.cpp).
class DirectoryListing;

// What sort of file a reference stands for. 1 to 5 are ASCII point files; 5 is also an EV5 test
// file, whose signal files carry the curve number in their extension.
enum FileKind {
    FK_ASCII1 = 1,
    FK_ASCII2 = 2,
    FK_ASCII3 = 3,
    FK_ASCII4 = 4,
    FK_ASCII5 = 5,
    FK_EV5 = 5,
    FK_UDS = 21,
    FK_XML = 22,
    FK_ZIP = 23,
    FK_EV5X = 24,
    FK_NOTSET = 200,
};

// The path of the existing entry that `path` names: `path` itself when it exists, otherwise the one
// entry of its folder whose name differs from the last component only in letter case. Relative paths
// are taken against the program's initial working directory and answered as absolute ones. When
// there is no such entry (or more than one), `path` unchanged. Never throws on file-system errors.
std::string ResolveFileCase(const std::string& path);

class CFile {
public:
    CFile() = default;
    virtual ~CFile() = default;

    // Sets the directory, appending '/' when missing. Throws std::logic_error "Path is empty." or
    // "Invalid Directory: " + directory; in the latter case the directory keeps the rejected text.
    void SetPath(const std::string& path);
    // Throws std::logic_error "File Name is empty.".
    void SetFileName(const std::string& fileName);
    // Full path = directory + file name. Throws "Empty path" / "Empty file name".
    void MakeFullPath();
    // Splits a full path (relative ones against the initial working directory) into its parent
    // directory, which must exist, and its last component, then makes the full path.
    void SetPathAndFileName(const std::string& pathAndFileName);

    const std::string& GetPath() const { return m_directory; }
    const std::string& GetFileName() const { return m_fileName; }
    const std::string& GetFullPath() const { return m_fullPath; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }

    // The directory exists. False for an empty directory or on any file-system error.
    bool IsDirectory() const;
    // The full path exists (as a file or directory, its last component matched as ResolveFileCase
    // does). False for an empty full path or on any file-system error.
    bool Exists() const;

    // Makes the full path and reads the whole file as text (CR LF becomes LF) into the contents.
    // Throws "Failure to open file: " + full path + " for reading." and then keeps the contents.
    void ReadWholeFile();
    const std::string& GetContents() const { return m_contents; }

    // The searches list the directory's files (subdirectories skipped) sorted by name without regard
    // to case, then by bytes, and take the first match. They return its name and store it as the
    // file name (the full path is not rebuilt); on failure the file name is unchanged.
    // The listing is kept: later searches of the same directory are answered from it, and one
    // that finds nothing there lists the directory again before it fails.

    // The file of a curve: for kind 5 by up to three characters of the extension ("run.7",
    // "run.07", "run.007" for curve 7); for other kinds by characters 7 to 9 of the name
    // ("v12345_007___.uds"). Curve numbers outside 1 to 999 find nothing.
    std::string FindCurveFile(int curveNumber);
    // The curve's UDS-1992 file: a 17-character name ending in ".uds" in any case whose characters
    // 7 to 9 are the curve number.
    std::string FindUDSFile(int curveNumber);
    // The first file whose lower-cased name holds `extension` in its last three characters ("ev5").
    std::string FindFileByExtension(const std::string& extension);
    // Drops the kept listing; the next search lists the directory afresh.
    void ForgetListing() { m_listing.reset(); }

private:
    std::string m_directory;
    std::string m_fileName;
    std::string m_fullPath;
    std::string m_contents;
    int m_kind = FK_NOTSET;
    std::shared_ptr<const DirectoryListing> m_listing;
};

}  // namespace tq

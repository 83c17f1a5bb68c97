// The compensation parameters of one MHD angular-rate sensor, and the XML document that holds a list
// of them (root MHD, one MHDType element per sensor).
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "signal/XMLRead.h"

namespace tq {
class CFile;
}

namespace tq::quarvdb {

class CMHD {
public:
    CMHD() = default;
    virtual ~CMHD() = default;

    const std::string& GetModel() const { return m_MODEL; }
    void SetModel(const std::string& value) { m_MODEL = value; }
    const std::string& GetMhdsn() const { return m_MHDSN; }
    void SetMhdsn(const std::string& value) { m_MHDSN = value; }
    double GetF1() const { return m_F1; }
    void SetF1(double value) { m_F1 = value; }
    double GetF2() const { return m_F2; }
    void SetF2(double value) { m_F2 = value; }
    double GetF3() const { return m_F3; }
    void SetF3(double value) { m_F3 = value; }
    double GetF4() const { return m_F4; }
    void SetF4(double value) { m_F4 = value; }
    double GetKw() const { return m_KW; }
    void SetKw(double value) { m_KW = value; }

    // Sets the field that a simple element such as <F1>0.5</F1> names (exact, case-sensitive
    // names MODEL, MHDSN, F1 to F4, KW); any other name is ignored. The value's predefined entities
    // and character references up to 0xFF are decoded; numbers that do not read whole give 0.0.
    void SetFromElement(const std::string& element);

private:
    std::string m_MODEL;
    std::string m_MHDSN;
    double m_F1 = 0.0;
    double m_F2 = 0.0;
    double m_F3 = 0.0;
    double m_F4 = 0.001;
    double m_KW = 1.0;
};

// The MHD parameter XML document: writes a list of records and reads records back from a file or
// from text. Reading never reports bad XML; it only yields fewer records.
class CMHDFile {
public:
    // The namespace root used until the caller sets the installation's: an address of our own.
    static constexpr const char* kDefaultNamespaceRoot = "http://torvel.invalid";

    CMHDFile() = default;
    virtual ~CMHDFile() = default;

    // Replaces the list. Throws std::invalid_argument "MHD record pointer is invalid" for a list
    // holding an empty pointer, and then keeps the list it had.
    void SetRecords(const std::vector<std::shared_ptr<CMHD>>& records);
    const std::vector<std::shared_ptr<CMHD>>& GetRecords() const { return m_records; }

    // Scheme and host of the namespace; the namespace is this root + "/2003/quarvdb".
    void SetNamespaceRoot(const std::string& root) { m_namespaceRoot = root; }
    const std::string& GetNamespaceRoot() const { return m_namespaceRoot; }

    // Writes the whole document, one element per line, texts with '&', '<' and '>' escaped and bytes
    // that are no XML character (control bytes, 0xFE, 0xFF) written as character references.
    // Throws std::ios_base::failure when the stream fails to take it whole.
    std::ostream& WriteXml(std::ostream& out) const;
    // Writes the nine lines of one MHDType element.
    std::ostream& WriteMHDType(std::ostream& out, const CMHD& record) const;

    // Parse the document and append the records of its MHDType elements that have both a model and
    // a serial number, in document order; the list is not emptied first. True when the text (or a
    // prefix of it) is a document. ReadFromFile throws std::logic_error "Could not open file: "...
    // when the file cannot be read.
    bool ReadFromFile(const CFile& file);
    bool ReadFromText(const std::string& text);

private:
    void CollectMHDRecords(const CXMLRead::ParseResult& result);
    void CollectFrom(const std::vector<CXMLRead::Node>& siblings, int level);
    static void ReadMHDType(const CXMLRead::Node& content, CMHD& record);

    std::vector<std::shared_ptr<CMHD>> m_records;
    CXMLRead m_reader;
    std::string m_namespaceRoot = kDefaultNamespaceRoot;
};

}  // namespace tq::quarvdb

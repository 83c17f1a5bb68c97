/*
 * Fetches crash-test data from a web service over one HTTP session and turns the answers into test
 * aggregates, test lists, value sets and signal curves. A successful Connect has to come first,
 * since each download runs through Fetch, which opens, sends and checks one GET request and leaves
 * its body in m_responseText. Tests and lists are then inflated and handed to the reader of their
 * database kind, while curves and MHD values are parsed from the body as it came. The steps report
 * failure by throwing std::logic_error; the test, list and value loaders turn that into the
 * agent's error text and false, whereas Connect and the curve loaders let it reach the caller.
 */
#include "agents/DataAgentWeb.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <typeinfo>

#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/EV5ComExt.h"
#include "records/EV5BioExt.h"
#include "records/EV5VehExt.h"
#include "records/VehicleTest.h"
#include "records/bio/Instrumentation.h"
#include "records/bio/LoadSelection.h"
#include "records/bio/Selection.h"
#include "records/com/Instrumentation.h"
#include "records/com/LoadSelection.h"
#include "records/com/Selection.h"
#include "records/quarvdb/CodeTables.h"
#include "records/quarvdb/MHD.h"
#include "records/values/Database.h"
#include "records/values/TestNumber.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/LoadSelection.h"
#include "records/veh/Selection.h"
#include "signal/CurveNumber.h"
#include "signal/FileName.h"
#include "signal/UDSFile.h"

namespace tq {

namespace {

constexpr const char* kNoKnownService =
    "URL is empty or does not contain a known Internet service type";
constexpr const char* kNoFile = "File Pointer is NULL.";
constexpr const char* kTextType = "TEXT/PLAIN";
// ExpectContentType upper-cases the received type before comparing, so the expected types have to
// be written in capitals here.
constexpr const char* kCurveType = "APPLICATION/X-VND.QUARV.UDS1992";

// Changes ASCII letters only, so the result does not depend on the process locale.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The number a status callback hands over, when it hands one over.
bool InfoNumber(const void* info, std::uint32_t length, std::uint32_t& number) {
    // With no data or fewer than four bytes `number` keeps its old value; the "Response Received"
    // text relies on this to print the 0 it was initialised with.
    if (!info || length < sizeof(std::uint32_t)) return false;
    // Copied bytewise because an untyped pointer gives no promise of alignment for a 32-bit read.
    std::memcpy(&number, info, sizeof number);
    return true;
}

// The text a status callback hands over (without a terminating zero), when it hands one over.
bool InfoText(const void* info, std::uint32_t length, std::string& text) {
    if (!info) return false;
    const char* chars = static_cast<const char*>(info);
    // A length of 0 is taken to mean zero-terminated text. Otherwise the length is an upper bound
    // and the text still ends at the first zero: "abc\0\0" with length 5 gives "abc".
    text.assign(chars, length ? strnlen(chars, length) : std::strlen(chars));
    return true;
}

// The texts are string literals, so the pointers Find returns stay valid for the whole run.
struct StatusEntry {
    std::uint32_t status;
    const char* text;
};

// Code 200 has no entry because CheckStatus asks for a text only when the status differs from 200.
constexpr StatusEntry kHttpStatusTexts[] = {
    {202, "The request processing has not been completed."},
    {203, "Invalid returned meta in the entity-header."},
    {204, "Fulfilled the request, but no new information to send back."},
    {205, "Client program should reset, to recieved new information."},
    {206, "Fulfilled the partial GET request for the resource."},
    {300, "The server couldn't decide what to return."},
    {301, "New permanent URI, verify URI."},
    {302, "Requested resource resides temporarily under a different URI."},
    {303, "Request: Different URI and should be retrieved using a GET HTTP."},
    {304, "The requested resource has not been modified."},
    {305, "Requested: Accessed through the proxy."},
    {307, "Redirected request keeps the same HTTP verb. HTTP/1.1 behavior."},
    {400, "Request could not be processed. Invalid syntax."},
    {401, "Access denied: The requested requires user authentication."},
    {402, "Not currently implemented in the HTTP protocol."},
    {403, "Server understood the request, but is refusing to fulfill it."},
    {404, "Server has not found anything matching request: code 404 "},
    {405, "The HTTP verb used is not allowed."},
    {406, "No responses acceptable to the client were found."},
    {407, "Proxy authentication required."},
    {408, "The server timed out waiting for the request."},
    {409, "Request could not be completed due to a conflict the resource."},
    {410, "Requested is no longer available at the server."},
    {411, "Server refuses to accept the request without a defined content length."},
    {412, "Precondition given in one or more of the request header fields evaluated to false."},
    {413, "Refusing to process a request: Entity is larger than the server to process."},
    {414, "Server is refusing: Request URI is to long."},
    {415, "Request is in a format not supported."},
    {449, "Request should be retried after doing the appropriate action."},
    {500, "Server encountered an unexpected condition."},
    {501, "Server does not support the functionality required to fulfill the request."},
    {502, "Received an invalid response from the server."},
    {503, "The service is temporarily overloaded."},
    {504, "The request was timed out waiting for a gateway."},
    {505, "Server does not support, HTTP protocol version used in the request."},
};

// Status codes of the callback whose text takes no information.
constexpr StatusEntry kPlainCallbackTexts[] = {
    {11, "Internet Name Resolved."},
    {20, "Connecting to Server ... "},
    {21, "Connection made!"},
    {30, "Sending Request ..."},
    {40, "Receiving Response ... "},
    {42, "CTL Response Received."},
    {43, "Internet Status Prefetch."},
    {50, "Closing Connection ... "},
    {51, "Connection Closed."},
    {80, "Detecting Proxy."},
    {140, "User Input Required."},
    {320, "Cookie Sent."},
    {321, "Cookie Recieved."},
    {324, "Privacy Impacted."},
    {325, "P3P Header."},
    {326, "P3P Policy Reference."},
    {327, "Cookie History."},
};

// Looked up by the whole number, not bit by bit: 16 finds its text, while a combination such as
// 258 (256 + 2) finds none.
constexpr StatusEntry kStateTexts[] = {
    {1, "Connected state."},
    {2, "Disconnected state."},
    {16, "Disconnected by user request."},
    {256, "No network requests."},
    {512, "Network requests are being made."},
};

// A linear search by exact code. It answers null for a code the table lacks, so each caller
// supplies its own fallback; N is deduced, so a table can grow without a separate count.
template <std::size_t N>
const char* Find(const StatusEntry (&table)[N], std::uint32_t status) {
    for (const auto& entry : table)
        if (entry.status == status) return entry.text;
    return nullptr;
}

// The media address parts of the database and media kinds (nothing for another kind).
const char* DatabaseParameter(int kind) {
    switch (kind) {
        case BIODB: return "&database=b";
        case COMDB: return "&database=c";
        case VEHDB: return "&database=v";
        default: return "";
    }
}

// As with the database part, an unknown kind yields an empty string, so the address is still
// built, just without that parameter.
const char* MediaParameter(int kind) {
    switch (kind) {
        case MK_PHOTOS: return "&type=P";
        case MK_REPORTS: return "&type=R";
        case MK_VIDEOS: return "&type=V";
        default: return "";
    }
}

// Reads an unpacked EV5 Extension text into `test` with the reader of its kind; the agent's
// aggregate then is the reader's.
template <class Reader, class Test>
void ReadExtensionText(const std::string& text, int testNumber, std::shared_ptr<Test>& test) {
    Reader reader;
    reader.SetTest(test);
    reader.SetTestNumber(testNumber);
    // The throw comes before `test` is reassigned, so on a failed read the agent keeps pointing at
    // the aggregate it had.
    if (!reader.Read(text)) throw std::logic_error(reader.GetErrorText());
    test = reader.GetTest();
    // Set once more on the result, so the aggregate carries the requested number whatever number
    // the text set while being read.
    test->SetTestNumber(testNumber);
}

// The rows of an unpacked test list, with the list reader of its kind.
template <class Loader>
auto LoadList(const std::string& text) {
    // The text has to be set before Load and the rows taken after it. The loader is local, so the
    // list is returned by value with the row type of its kind.
    Loader loader;
    loader.SetText(text);
    loader.Load();
    return loader.GetSelections();
}

}  // namespace

// The base class opens the session first, because the timeout setters below write options on it.
// Going through the setters keeps the member values and the session options in step, with the same
// range check that later changes get.
CDataAgentWeb::CDataAgentWeb()
    : CDataAgent(),
      net::CInternetSession(nullptr, kSessionContext, net::INTERNET_OPEN_TYPE_PRECONFIG, nullptr,
                            nullptr, net::INTERNET_FLAG_DONT_CACHE) {
    SetConnectTimeout(kDefaultConnectTimeout);
    SetTransferTimeout(kDefaultTransferTimeout);
    EnableStatusCallback(true);
}

// Handles are closed from the inside out: request, connection, then session, as each one was
// opened from the next. Doing it here and not in the base destructors means a status callback
// raised by closing still finds this class's override and m_statusTarget alive.
CDataAgentWeb::~CDataAgentWeb() {
    CloseRequest();
    if (m_connection) m_connection->Close();
    m_connection.reset();
    Close();
}

// Seconds are limited to 1..3600 and passed on in milliseconds: 0 becomes 1 and sets 1000, 5000
// becomes 3600 and sets 3,600,000, which fits the 32-bit option.
void CDataAgentWeb::SetConnectTimeout(int seconds) {
    m_connectTimeout = std::clamp(seconds, 1, 3600);
    SetOption(net::INTERNET_OPTION_CONNECT_TIMEOUT, static_cast<std::uint32_t>(m_connectTimeout) * 1000u);
}

// Same range and unit as the connect timeout, but it limits the wait for received data.
void CDataAgentWeb::SetTransferTimeout(int seconds) {
    m_transferTimeout = std::clamp(seconds, 1, 3600);
    SetOption(net::INTERNET_OPTION_RECEIVE_TIMEOUT, static_cast<std::uint32_t>(m_transferTimeout) * 1000u);
}

// ---- connection and request steps ---------------------------------------------------------------

void CDataAgentWeb::Connect() {
    net::ServiceType type;
    std::string server, object;
    unsigned short port = 0;
    if (!net::AfxParseURL(m_serviceRoot, type, server, object, port))
        throw std::logic_error(kNoKnownService);
    // Automatic redirects are off here and in OpenRequest, so a 301 or 302 reaches CheckStatus and
    // fails with its text instead of being followed to another address.
    std::uint32_t flags = net::INTERNET_FLAG_NO_CACHE_WRITE | net::INTERNET_FLAG_NO_AUTO_REDIRECT;
    if (type == net::ServiceType::Https) flags |= net::INTERNET_FLAG_SECURE;
    try {
        // The open request belongs to the old connection, so it is closed before that connection
        // is replaced.
        CloseRequest();
        m_connection = GetHttpConnection(server, flags, port);
    } catch (const net::CInternetException& e) {
        throw std::logic_error(InternetExceptionText(&e));
    }
}

void CDataAgentWeb::OpenRequest(const std::string& object) {
    try {
        // Drops a request left over from an earlier Fetch that threw halfway. Without a connection
        // m_file then stays null, and the check at the end reports that instead of reusing the old
        // request.
        m_file.reset();
        if (m_connection)
            m_file = m_connection->OpenRequest(
                "GET", object, nullptr, kRequestContext, nullptr, nullptr,
                net::INTERNET_FLAG_RELOAD | net::INTERNET_FLAG_EXISTING_CONNECT |
                    net::INTERNET_FLAG_NO_CACHE_WRITE | net::INTERNET_FLAG_NO_AUTO_REDIRECT);
    } catch (const net::CInternetException& e) {
        throw std::logic_error(InternetExceptionText(&e));
    }
    if (!m_file) throw std::logic_error("File Pointer is Null");
}

void CDataAgentWeb::SendRequest() {
    if (!m_file) throw std::logic_error(kNoFile);
    try {
        if (!m_file->SendRequest()) throw std::logic_error("FAILURE: Send Request");
    } catch (const net::CInternetException& e) {
        throw std::logic_error(InternetExceptionText(&e));
    }
}

// The header text itself is not kept; the step serves as a check that an answer with readable
// headers has arrived before the status and type are examined.
void CDataAgentWeb::QueryRawHeaders() {
    if (!m_file) throw std::logic_error(kNoFile);
    std::string headers;
    if (!m_file->QueryInfo(net::HTTP_QUERY_RAW_HEADERS_CRLF, headers))
        throw std::logic_error("FAILURE: Query for HTTP_QUERY_RAW_HEADERS_CRLF");
}

void CDataAgentWeb::CheckStatus() {
    if (!m_file) throw std::logic_error(kNoFile);
    std::uint32_t status = 0;
    if (!m_file->QueryInfoStatusCode(status))
        throw std::logic_error("FAILURE: Query for QueryInfoStatusCode");
    // Only 200 passes. Other success codes such as 204 or 206 are refused too, because the callers
    // need a complete body.
    if (status != 200) throw std::logic_error(GetStatusCodeText());
}

void CDataAgentWeb::ExpectContentType(const std::string& expected) {
    if (!m_file) throw std::logic_error(kNoFile);
    std::string type;
    if (!m_file->QueryInfo(net::HTTP_QUERY_CONTENT_TYPE, type))
        throw std::logic_error("FAILURE: Query for HTTP_QUERY_CONTENT_TYPE");
    // Compared before upper-casing, so only the exact spelling "ERROR" counts as the service's own
    // failure report.
    if (type == "ERROR") {
        // The service reports its own failures this way, the message as the body.
        m_responseText.clear();
        // ReadBody appends to m_responseText, so the text is cleared first; otherwise the previous
        // answer would stand in front of the message.
        ReadBody(GetContentLength());
        throw std::logic_error(m_responseText);
    }
    type = Upper(type);
    // The whole header value must match, parameters included: "text/plain" passes for TEXT/PLAIN,
    // but "text/plain; charset=utf-8" is refused.
    if (type != expected) throw std::logic_error("Invalid Content Type: " + type);
}

// The looser check for answers whose type is not fixed: a missing type or any type other than
// "ERROR" passes, and only the service's own failure report throws.
void CDataAgentWeb::RefuseErrorAnswer() {
    if (!m_file) throw std::logic_error(kNoFile);
    std::string type;
    if (m_file->QueryInfo(net::HTTP_QUERY_CONTENT_TYPE, type) && type == "ERROR") {
        m_responseText.clear();
        ReadBody(GetContentLength());
        throw std::logic_error(m_responseText);
    }
}

// Throws when the answer carries no Content-Length, so a body of undeclared size is not read. A
// value without leading digits converts to 0 and leads to an empty body.
long CDataAgentWeb::GetContentLength() {
    if (!m_file) throw std::logic_error(kNoFile);
    std::string length;
    if (!m_file->QueryInfo(net::HTTP_QUERY_CONTENT_LENGTH, length))
        throw std::logic_error("FAILURE: Query for HTTP_QUERY_CONTENT_LENGTH");
    return std::strtol(length.c_str(), nullptr, 10);
}

void CDataAgentWeb::ReadBody(long length) {
    if (!m_file) throw std::logic_error(kNoFile);
    if (length < 0) length = 0;
    // Checked before the buffer is allocated, because the length comes from the answer and would
    // otherwise decide how much memory is requested.
    if (static_cast<unsigned long>(length) > net::kMaxResponseBytes)
        throw std::logic_error("Failure: the answer is too large.");
    const auto size = static_cast<std::size_t>(length);
    m_file->SetReadBufferSize(size);
    std::string buffer(size, '\0');
    std::size_t read = 0;
    try {
        read = m_file->Read(buffer.data(), size);
    } catch (const net::CInternetException& e) {
        throw std::logic_error(InternetExceptionText(&e));
    }
    // A short body is thrown away whole: m_responseText is touched only below this check, so it
    // does not receive a truncated answer.
    if (read < size) throw std::logic_error("Failure: the answer is shorter than its Content-Length.");
    // Appends to what is already there, so whoever wants just this answer clears m_responseText
    // first; into an empty string the buffer is moved without a copy.
    if (m_responseText.empty())
        m_responseText = std::move(buffer);
    else
        m_responseText += buffer;
}

// May be called at any time, also with no request open or twice in a row; the connection stays
// open for the next request.
void CDataAgentWeb::CloseRequest() {
    if (m_file) m_file->Close();
    m_file.reset();
}

// The steps depend on each other: headers can be queried only after sending, and status and type
// are checked before the body is taken as data. When a step throws, the request stays in m_file
// until the next OpenRequest, Connect or the destructor drops it. On success the body is in
// m_responseText and the request is closed.
void CDataAgentWeb::Fetch(const std::string& object, TypeCheck check, const std::string& expected) {
    OpenRequest(object);
    SendRequest();
    QueryRawHeaders();
    CheckStatus();
    switch (check) {
        case TypeCheck::Expect:
            ExpectContentType(expected);
            break;
        case TypeCheck::ExpectOrNotFound:
            try {
                // The missing type is recognised by the name inside the message ExpectContentType
                // throws, so rewording that message would break the "Test Not Found" answer. Other
                // failures, such as a wrong type or the service's own message, are passed on
                // unchanged.
                ExpectContentType(expected);
            } catch (const std::logic_error& e) {
                // No content type at all: the service has no such test.
                if (std::strstr(e.what(), "HTTP_QUERY_CONTENT_TYPE"))
                    throw std::logic_error("Test Not Found in Production Database");
                throw;
            }
            break;
        case TypeCheck::RefuseError:
            RefuseErrorAnswer();
            break;
    }
    // The type check may have run on a request that follows earlier ones, so the previous answer
    // is removed here before ReadBody appends the new one.
    m_responseText.clear();
    ReadBody(GetContentLength());
    CloseRequest();
}

// ---- texts --------------------------------------------------------------------------------------

std::string CDataAgentWeb::StatusCodeText(std::uint32_t status) {
    const char* text = Find(kHttpStatusTexts, status);
    return text ? text : "Unknown Status Code.";
}

// Asks the open request for its status again, so it has to be called before CloseRequest; without
// a request or a readable status it answers a fixed text and does not throw.
std::string CDataAgentWeb::GetStatusCodeText() const {
    if (!m_file) return "File Point is NULL.";
    std::uint32_t status = 0;
    if (!m_file->QueryInfoStatusCode(status)) return "Error occured when query for status code.";
    return StatusCodeText(status);
}

// Puts the error number before the message, with a fixed text when the message is missing or
// empty: code 12007 without one gives "Error: (12007) CInternet Exception: No Message".
std::string CDataAgentWeb::InternetExceptionText(const net::CInternetException* e) {
    if (!e) return "Invalid CInternet Exception pointer.";
    char message[1024] = {};
    std::string text = e->GetErrorMessage(message, sizeof message) ? message : "";
    if (text.empty()) text = "CInternet Exception: No Message";
    return "Error: (" + std::to_string(e->m_dwError) + ") " + text;
}

std::string CDataAgentWeb::StatusCallbackText(std::uintptr_t context, std::uint32_t status,
                                              const void* info, std::uint32_t length) {
    // Codes with a fixed text are answered first; the switch handles only those whose text depends
    // on the information or the context.
    if (const char* text = Find(kPlainCallbackTexts, status)) return text;
    std::string value;
    std::uint32_t number = 0;
    switch (status) {
        case 10:
            return "Resolving Name: " + (InfoText(info, length, value) ? value : "Unavalable");
        case 31:
            return "Request Sent! - Size: " +
                   (InfoNumber(info, length, number) ? std::to_string(number) : "Unavailable");
        case 41:
            InfoNumber(info, length, number);
            return "Response Received: - Size: " + std::to_string(number);
        case 60:
            // The context tells which handle the event concerns: the constructor passes
            // kSessionContext and OpenRequest passes kRequestContext. Another context leaves the
            // switch and gets the general text at the end.
            if (context == kSessionContext) return "Created Session Handle.";
            if (context == kRequestContext) return "Created Open Request Handle.";
            break;
        case 70:
            if (context == kSessionContext) return "Closing Session Handle.";
            if (context == kRequestContext) return "Closing Open Request Handle.";
            break;
        case 100: {
            std::string text = "Request Complete.";
            // The result is read only when the information is large enough to hold the whole
            // structure; otherwise the text goes out without an error number.
            if (info && length >= sizeof(net::INTERNET_ASYNC_RESULT)) {
                net::INTERNET_ASYNC_RESULT result;
                std::memcpy(&result, info, sizeof result);
                text += " Error: " + std::to_string(result.dwError);
            }
            return text;
        }
        case 110:
            return "Redirect Status: " + (InfoText(info, length, value) ? value : "Unavailable");
        case 120:
            return "Intermediate Response Status Code: " +
                   (InfoNumber(info, length, number) ? std::to_string(number) : "Unavailable");
        case 200: {
            std::string text = "Status State Changed: ";
            if (InfoNumber(info, length, number))
                if (const char* state = Find(kStateTexts, number)) text += state;
            return text;
        }
        default:
            break;
    }
    return "No Callback Message:";
}

void CDataAgentWeb::OnStatusCallback(std::uintptr_t context, std::uint32_t status, const void* info,
                                     std::uint32_t length) {
    const std::string text = StatusCallbackText(context, status, info, length);
    // The target is optional; with none set the event is dropped and the request goes on as usual.
    if (m_statusTarget) m_statusTarget(text);
}

// ---- service requests ---------------------------------------------------------------------------

std::string CDataAgentWeb::TransferObject() const {
    return "database/JEX/transfer.aspx?DATABASE=" + GetDatabase().GetName();
}

void CDataAgentWeb::DownloadTest() {
    Fetch(TransferObject() + "&TSTNO=" + std::to_string(GetTestNumber()) + "&FORMAT=EXT",
          TypeCheck::ExpectOrNotFound, kTextType);
    std::string text;
    // The body arrives packed, so the EV5 readers get the inflated text and not m_responseText
    // itself.
    m_inflater.Uncompress(m_responseText, text);
    switch (GetDatabase().GetKind()) {
        case BIODB:
            ReadExtensionText<CEV5BioExt>(text, GetTestNumber(), m_bioTest);
            return;
        case COMDB:
            ReadExtensionText<CEV5ComExt>(text, GetTestNumber(), m_comTest);
            return;
        case VEHDB:
            ReadExtensionText<CEV5VehExt>(text, GetTestNumber(), m_vehicleTest);
            return;
        default:
            ResetTests();
            throw std::logic_error("Unknown Database");
    }
}

bool CDataAgentWeb::LoadTest(int databaseKind) {
    // The base class goes first and may refuse the kind; DownloadTest takes its database and test
    // number from the agent's state and not from parameters.
    if (!CDataAgent::LoadTest(databaseKind)) return false;
    try {
        DownloadTest();
        return true;
    } catch (const std::exception& e) {
        SetErrorText("Failure to load test number: " + std::to_string(GetTestNumber()) + ". \n" +
                     e.what());
        return false;
    }
}

bool CDataAgentWeb::LoadTestInto(CTestType& test) {
    if (!CDataAgent::LoadTestInto(test)) return false;
    try {
        DownloadTest();
        switch (GetDatabase().GetKind()) {
            case BIODB:
                // Copies the downloaded aggregate into the caller's object. The reference cast
                // throws std::bad_cast when that object is of another kind, which the handler
                // below turns into error text and false; by then the agent's own aggregate has
                // already been replaced.
                dynamic_cast<CBioTest&>(test) = *m_bioTest;
                return true;
            case COMDB:
                dynamic_cast<CComTest&>(test) = *m_comTest;
                return true;
            case VEHDB:
                dynamic_cast<CVehicleTest&>(test) = *m_vehicleTest;
                return true;
            default:
                ResetTests();
                throw std::logic_error("Unknown Database");
        }
    } catch (const std::exception& e) {
        SetErrorText("Failure to load test number: " + std::to_string(GetTestNumber()) + "\n" +
                     e.what());
        return false;
    }
}

bool CDataAgentWeb::LoadSelection(int databaseKind) {
    return CatchToErrorText([&] {
        // A local database object turns the kind into its name, so listing another kind does not
        // change the database the agent is currently set to.
        CDatabase database;
        database.SetKind(databaseKind);
        Fetch("database/JEX/transfer.aspx?DATABASE=" + database.GetName() + "&FORMAT=DFL",
              TypeCheck::Expect, kTextType);
        std::string text;
        m_inflater.Uncompress(m_responseText, text);
        switch (database.GetKind()) {
            case BIODB:
                // The member is assigned only after fetching, inflating, reading and filtering
                // have all succeeded, so a failure leaves the previous list in place.
                m_bioSelections = Filtered(LoadList<bio::CLoadSelection>(text), m_bioFilter);
                break;
            case COMDB:
                m_comSelections = Filtered(LoadList<com::CLoadSelection>(text), m_comFilter);
                break;
            default:
                m_vehSelections = Filtered(LoadList<veh::CLoadSelection>(text), m_vehFilter);
                break;
        }
        return true;
    });
}

bool CDataAgentWeb::LoadCodes(int codeId, int databaseKind) {
    CDataAgent::LoadCodes(codeId, databaseKind);
    return false;
}

bool CDataAgentWeb::LoadValues(int valueKind) {
    if (!CDataAgent::LoadValues(valueKind)) return false;
    return CatchToErrorText([&] {
        switch (valueKind) {
            case VK_MHD: {
                Fetch("database/JEX/values.asmx/getmhd", TypeCheck::RefuseError);
                quarvdb::CMHDFile file;
                // This answer is read as plain text without the inflater, and the value set is
                // changed only once the text has been read.
                file.ReadFromText(m_responseText);
                m_values->SetMhdParameters(file.GetRecords());
                return true;
            }
            case VK_FILTERCLASS:
                Fetch("database/JEX/values.asmx/getfilterclass", TypeCheck::RefuseError);
                return true;
            default:
                throw std::logic_error("Invalid value or values is not supported.");
        }
    });
}

void CDataAgentWeb::LoadMedia(int databaseKind, int mediaKind, int testNumber, int sequenceNumber) {
    CDataAgent::LoadMedia(databaseKind, mediaKind, testNumber, sequenceNumber);
    // Sends no request; it only composes the address. Test 1234, index 2, COMDB and photos give
    // the root followed by "database/JEX/getmedia.aspx?tstno=1234&index=2&database=c&type=P".
    // Nothing is put between root and path, so the root has to end in a slash.
    SetMediaLocation(m_serviceRoot + "database/JEX/getmedia.aspx?" + "tstno=" +
                     std::to_string(testNumber) + "&index=" + std::to_string(sequenceNumber) +
                     DatabaseParameter(databaseKind) + MediaParameter(mediaKind));
}

template <class Row>
void CDataAgentWeb::DownloadCurve(CUDSFile& file, const std::shared_ptr<Row>& row) {
    const int curve = GetCurveNumber();
    Fetch(TransferObject() + "&TSTNO=" + std::to_string(GetTestNumber()) +
              "&CURNO=" + std::to_string(curve) + "&FORMAT=UDS_SINGLE",
          TypeCheck::Expect, kCurveType);
    // The curve has to be parsed first, because the name built without a row and the point count
    // below both come from its header. The byte count is passed along, so zero bytes in the data
    // do not end it.
    file.ReadFromBuffer(m_responseText.data(), m_responseText.size());
    if (row) {
        file.SetFileName(row->GetSignalname());
        file.SetSensorAttachment(row->GetSenatt());
    } else {
        // Without a channel row the name is put together from the agent's database, test and curve
        // numbers and the filter class, status and unit codes of the curve's header.
        CFileName name;
        name.SetDatabaseCode(GetDatabase().GetName());
        name.SetTestNumber(GetTestNumber());
        name.SetCurveNumber(curve);
        name.SetFilterClassCode(file.GetFcut());
        name.SetStatusCode(file.GetStatus());
        name.SetDimensionCode(file.GetYunits());
        file.SetFileName(name.GetUDSFileName());
        file.SetSensorAttachment(file.GetSenatt());
    }
    // The curve came from memory, so it has no folder on disk.
    file.SetPath("");
    SetPointCount(static_cast<int>(file.GetSampleCount()));
}

namespace {

// The channel row of the current curve in `test`, or none (no test, or a curve it does not list:
// such a curve is named from its own header).
template <class Test>
auto ChannelRow(const std::shared_ptr<Test>& test, int curveNumber)
    -> decltype(test->FindInstrumentation(curveNumber)) {
    // A failed lookup is not an error here: the exception is swallowed and an empty pointer
    // returned, which sends DownloadCurve to its header branch. The declared return type follows
    // the test type, so each database kind keeps its own row type.
    if (test) {
        try {
            return test->FindInstrumentation(curveNumber);
        } catch (const std::exception&) {
        }
    }
    return {};
}

}  // namespace

// The test need not be loaded beforehand: with no aggregate held, the curve is still downloaded by
// test and curve number.
void CDataAgentWeb::LoadBioCurve(CUDSFile& file) {
    DownloadCurve(file, ChannelRow(m_bioTest, GetCurveNumber()));
}

void CDataAgentWeb::LoadComCurve(CUDSFile& file) {
    DownloadCurve(file, ChannelRow(m_comTest, GetCurveNumber()));
}

void CDataAgentWeb::LoadVehCurve(CUDSFile& file) {
    DownloadCurve(file, ChannelRow(m_vehicleTest, GetCurveNumber()));
}

}  // namespace tq

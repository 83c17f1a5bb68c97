// The data agent of the web service: tests, test lists, MHD parameters, filter classes, media
// addresses and single curves, fetched with HTTP GET requests from the service's root.
//
// Every request runs the same steps in this order: open, send, raw headers, status, content type,
// body, close. Each step throws std::logic_error with its own text; Internet exceptions are turned
// into "Error: (N) message" and never leave the agent as such.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "agents/DataAgent.h"
#include "platform/net/Internet.h"
#include "signal/TqInflate.h"

namespace tq {

class CDataAgentWeb : public CDataAgent, public net::CInternetSession {
public:
    // Context numbers of the session and of request files in the status callback.
    static constexpr std::uintptr_t kSessionContext = 500;
    static constexpr std::uintptr_t kRequestContext = 600;
    // Default timeouts, in seconds.
    static constexpr int kDefaultConnectTimeout = 10;
    static constexpr int kDefaultTransferTimeout = 60;

    // Receives each status text of the transfers; none by default (the texts are then dropped).
    using StatusTarget = std::function<void(const std::string&)>;

    // Opens the session (nothing cached, proxies from the environment) with the status callback
    // enabled; no service root, no connection, an empty response text.
    CDataAgentWeb();
    ~CDataAgentWeb() override;

    // The absolute URL of the service's root, ending in "/" (an installation setting the caller
    // hands over before Connect).
    void SetServiceRoot(const std::string& root) { m_serviceRoot = root; }
    const std::string& GetServiceRoot() const { return m_serviceRoot; }
    // How long making a connection may take, and how long a transfer may go without receiving
    // anything, in seconds (1 to 3600; values outside are taken to the nearer end). Installation
    // settings too.
    void SetConnectTimeout(int seconds);
    void SetTransferTimeout(int seconds);
    int GetConnectTimeout() const { return m_connectTimeout; }
    int GetTransferTimeout() const { return m_transferTimeout; }
    void SetStatusTarget(StatusTarget target) { m_statusTarget = std::move(target); }

    // Takes the server and port of the service root and makes the connection that serves every
    // later request; nothing is sent yet. Throws "URL is empty or does not contain a known Internet
    // service type" for a root that is no http or https URL.
    void Connect();

    bool LoadTestInto(CTestType& test) override;
    bool LoadTest(int databaseKind) override;
    bool LoadSelection(int databaseKind) override;
    // Codes are not served: false.
    bool LoadCodes(int codeId, int databaseKind) override;
    // VK_MHD: the MHD parameters into the value set; VK_FILTERCLASS: the filter classes, kept as
    // the response text only.
    bool LoadValues(int valueKind) override;
    // Sets the media location to the service's media address of the item.
    void LoadMedia(int databaseKind, int mediaKind, int testNumber, int sequenceNumber) override;
    void LoadBioCurve(CUDSFile& file) override;
    void LoadComCurve(CUDSFile& file) override;
    void LoadVehCurve(CUDSFile& file) override;

    // The body of the last response, as received.
    const std::string& GetResponseText() const { return m_responseText; }

    // The request steps, in the order every request runs them.
    void OpenRequest(const std::string& object);
    void SendRequest();
    void QueryRawHeaders();
    void CheckStatus();
    void ExpectContentType(const std::string& expected);
    void ReadBody(long length);
    long GetContentLength();

    // The text of an HTTP status other than 200, and of the current request's status.
    static std::string StatusCodeText(std::uint32_t status);
    std::string GetStatusCodeText() const;
    // "Error: (N) message" of an Internet exception.
    static std::string InternetExceptionText(const net::CInternetException* e);
    // The text a status callback shows.
    static std::string StatusCallbackText(std::uintptr_t context, std::uint32_t status,
                                          const void* info, std::uint32_t length);

    void OnStatusCallback(std::uintptr_t context, std::uint32_t status, const void* info,
                          std::uint32_t length) override;

private:
    // How a request checks the content type of the answer.
    enum class TypeCheck { Expect, ExpectOrNotFound, RefuseError };
    // One whole request: its body is the response text afterwards.
    void Fetch(const std::string& object, TypeCheck check, const std::string& expected = "");
    // An answer of content type "ERROR" fails with its body as the message; any other passes.
    void RefuseErrorAnswer();
    void CloseRequest();
    // Downloads the current test of the current kind into the agent's aggregate of that kind.
    void DownloadTest();
    // Downloads the current curve into `file` and names it after `row` (when there is one) or
    // after its own header.
    template <class Row>
    void DownloadCurve(CUDSFile& file, const std::shared_ptr<Row>& row);
    // "database/JEX/transfer.aspx?DATABASE=" and the current database's name.
    std::string TransferObject() const;

    tqzip::CTqInflate m_inflater;
    std::shared_ptr<net::CHttpConnection> m_connection;
    std::shared_ptr<net::CHttpFile> m_file;
    StatusTarget m_statusTarget;
    std::string m_serviceRoot;
    std::string m_responseText;
    int m_connectTimeout = kDefaultConnectTimeout;
    int m_transferTimeout = kDefaultTransferTimeout;
};

}  // namespace tq

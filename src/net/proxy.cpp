/*
 * Drives proxy negotiation for a connection record. proxy_step is first called with a null reply
 * once the TCP connection to the proxy exists, and sends the opening request; each later reply (a
 * binary SOCKS reply, whose needed length proxy_reply_needed gives, or one HTTP line) advances
 * record->proxyStep. Success calls proxy_done, which picks the record's next mode; any failure
 * goes through Fail, which sets CONN_ERROR. The settings are a single file-scope struct shared by
 * all records and replaced whole by SetProxy.
 */
#include "net/proxy.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

#include "net/connection.h"
#include "net/dialogues.h"
#include "platform/trace.h"

namespace {

struct ProxySettings {
    int type = PROXY_NONE;
    std::string host;
    int port = 0;
    std::string user;     // empty: none
    std::string password; // empty: none
};
ProxySettings s_Proxy;

std::string Setting(const std::string& text)
{
    // The literal text "null" is treated like an empty setting, so both mean no user or password.
    return text == "null" ? std::string() : text;
}

void Fail(ConnectionRecord* record, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Messages are cut to 255 characters; the record is only marked CONN_ERROR here, not closed.
void Fail(ConnectionRecord* record, const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    DebugOut("%s", text);
    record->state = CONN_ERROR;
}

void Send(ConnectionRecord* record, std::string& bytes)
{
    connection_write(record, bytes.data(), bytes.size());
    // The request is overwritten with zeros after the write, since it can hold proxy credentials.
    std::fill(bytes.begin(), bytes.end(), '\0'); // may hold proxy credentials
}

// Big-endian, as both SOCKS versions require, e.g. 8080 gives bytes 0x1F, 0x90.
void PutPort(std::string& out, int port)
{
    out += static_cast<char>((port >> 8) & 0xFF);
    out += static_cast<char>(port & 0xFF);
}

void Socks4(ConnectionRecord* record, const unsigned char* reply)
{
    if (record->proxyStep == 0) {
        const std::string& host = record->targetHost ? *record->targetHost : std::string();
        const uint32_t address = resolve_host(host.c_str());
        // SOCKS4 request: version 4, command 1 (connect), port, IPv4 address, user id ending in
        // NUL, and for an unresolved name the host name ending in NUL.
        std::string request = {'\x04', '\x01'};
        PutPort(request, record->targetPort);
        const uint32_t sent = address != 0 ? address : 1; // 0.0.0.1 asks the proxy to resolve
        for (int shift = 24; shift >= 0; shift -= 8) request += static_cast<char>((sent >> shift) & 0xFF);
        request += s_Proxy.user.empty() ? std::string("none") : s_Proxy.user;
        request += '\0';
        if (address == 0) {
            request += host;
            request += '\0';
        }
        record->proxyStep = 1;
        Send(record, request);
        return;
    }
    if (record->proxyStep != 1 || reply == nullptr) return;
    // A reply grants the request only when byte 0 is 0 and byte 1 is 0x5A; anything else fails the
    // record.
    if (reply[0] != 0 || reply[1] != 0x5A) {
        Fail(record, "SOCKS4: request refused %02X", reply[1]);
        return;
    }
    proxy_done(record);
}

const char* Socks5ReplyText(int code)
{
    switch (code) {
    case 1: return "SOCKS5: general SOCKS server failure";
    case 2: return "SOCKS5: connection not allowed by ruleset";
    case 3: return "SOCKS5: Network unreachable";
    case 4: return "SOCKS5: Host unreachable";
    case 5: return "SOCKS5: Connection refused";
    case 6: return "SOCKS5: TTL expired";
    case 7: return "SOCKS5: Command not supported";
    case 8: return "SOCKS5: Address type not supported";
    default: return nullptr;
    }
}

bool Socks5WithAuth()
{
    return !s_Proxy.user.empty() && !s_Proxy.password.empty();
}

void Socks5(ConnectionRecord* record, const unsigned char* reply)
{
    // Steps 1 and 31 break out of the switch to go straight on to the next step without waiting;
    // every other case returns to wait for a reply.
    for (;;) {
        switch (record->proxyStep) {
        case 0: {
            // With credentials two methods are offered, no authentication (0) and user name and
            // password (2); otherwise only method 0.
            std::string greeting = Socks5WithAuth() ? std::string("\x05\x02\x00\x02", 4)
                                                    : std::string("\x05\x01\x00", 3);
            record->proxyStep = 1;
            Send(record, greeting);
            return;
        }
        case 1:
            if (reply == nullptr) return;
            if (reply[0] != 5) {
                Fail(record, "SOCKS5: Incorrect reply version %d", reply[0]);
                return;
            }
            if (reply[1] == 0x00) {
                DebugOut("SOCKS5: No auth required");
                record->proxyStep = 10;
            } else if (reply[1] == 0x02 && Socks5WithAuth()) {
                record->proxyStep = 30;
            } else if (reply[1] == 0xFF) {
                Fail(record, "SOCKS5: No acceptable methods");
                return;
            } else if (reply[1] == 0x01 || reply[1] == 0x02) {
                Fail(record, "SOCKS5: server chose method %02X, which was not offered", reply[1]);
                return;
            } else {
                Fail(record, "SOCKS5: Unknown methods from SOCKS server %02X", reply[1]);
                return;
            }
            break;
        case 10: {
            DebugOut("SOCKS5: sending connect request");
            const std::string& host = record->targetHost ? *record->targetHost : std::string();
            // The domain-name address form carries a one-byte length, so only names of 1 to 255
            // bytes fit.
            if (host.empty() || host.size() > 255) {
                Fail(record, "SOCKS5: target host name of %zu bytes cannot be sent", host.size());
                return;
            }
            // Version 5, command 1 (connect), reserved 0, address type 3 (domain name), so the
            // proxy resolves the host.
            std::string request("\x05\x01\x00\x03", 4);
            request += static_cast<char>(host.size());
            request += host;
            PutPort(request, record->targetPort);
            record->proxyStep = 11;
            Send(record, request);
            return;
        }
        case 11: {
            if (reply == nullptr) return;
            DebugOut("Reply");
            if (reply[0] != 5) {
                Fail(record, "SOCKS5: Wrong reply version %d", reply[0]);
                return;
            }
            DebugOut("Return code %d", reply[1]);
            if (reply[1] == 0) {
                proxy_done(record);
                DebugOut("state is now %d", record->mode);
            } else if (const char* text = Socks5ReplyText(reply[1])) {
                Fail(record, "%s", text);
            } else {
                Fail(record, "SOCKS5: unknown reply code %02X", reply[1]);
            }
            return;
        }
        case 30: {
            DebugOut("SOCKS5: Sending USER/PASS");
            const std::string& user = s_Proxy.user;
            const std::string& password = s_Proxy.password;
            if (user.size() > 255 || password.size() > 255) {
                Fail(record, "SOCKS5: proxy user name or password longer than 255 bytes");
                return;
            }
            // Sub-negotiation version 1, then the user name and the password, each after a
            // one-byte length.
            std::string request = {'\x01', static_cast<char>(user.size())};
            request += user;
            request += static_cast<char>(password.size());
            request += password;
            record->proxyStep = 31;
            Send(record, request);
            return;
        }
        case 31:
            if (reply == nullptr) return;
            if (reply[0] != 1) {
                Fail(record, "SOCKS5: Wrong sub-version %d", reply[0]);
                return;
            }
            if (reply[1] != 0) {
                Fail(record, "SOCKS5: Could not authenticate");
                return;
            }
            DebugOut("SOCKS5: Authenticated");
            record->proxyStep = 10;
            break;
        default:
            return;
        }
        // Clearing the reply keeps the next step from reading the reply that was meant for this
        // one.
        reply = nullptr; // the steps taken at once have no reply of their own
    }
}

// The status of an "HTTP/1.x nnn" line, or 0.
int HttpStatus(const char* line)
{
    // E.g. "HTTP/1.1 200 Connection established" gives 200; "HTTP/1.1 2000" gives 0 because a
    // fourth digit follows.
    if (std::strncmp(line, "HTTP/1.", 7) != 0 || line[7] < '0' || line[7] > '9') return 0;
    const char* p = line + 8;
    if (*p != ' ' && *p != '\t') return 0;
    while (*p == ' ' || *p == '\t') ++p;
    int status = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9' && digits < 3; ++p, ++digits) status = status * 10 + (*p - '0');
    if (digits != 3 || (*p >= '0' && *p <= '9')) return 0;
    return status;
}

void Http(ConnectionRecord* record, const char* line)
{
    if (record->proxyStep == 0) {
        const std::string host = record->targetHost ? *record->targetHost : std::string();
        // The target is sent as host:port, e.g. "CONNECT example.org:443 HTTP/1.0".
        std::string request = "CONNECT " + host + ":" + std::to_string(record->targetPort) + " HTTP/1.0\r\n";
        request += "Pragma: no-cache\r\n";
        request += "Cache-Control: no-cache\r\n";
        request += "Accept: */*\r\n";
        request += "User-Agent: Kelvor Network Layer\r\n";
        if (!s_Proxy.user.empty()) {
            std::string credentials = s_Proxy.user + ":" + s_Proxy.password;
            // Basic authorisation is the base64 of "user:password"; the plain copy is zeroed
            // straight after encoding.
            request += "Proxy-Authorization: Basic " + base64_encode(credentials.data(), credentials.size()) + "\r\n";
            std::fill(credentials.begin(), credentials.end(), '\0');
        }
        request += "\r\n";
        record->httpStatus = 0;
        record->httpLines = 0;
        record->proxyStep = 1;
        Send(record, request);
        return;
    }
    if (record->proxyStep != 1 || line == nullptr) return;
    // Only the first line carries the status; other header lines are counted and ignored until the
    // empty line that ends the block.
    ++record->httpLines;
    if (line[0] != '\0') {
        if (record->httpLines == 1) record->httpStatus = HttpStatus(line);
        return;
    }
    // Any 2xx status opens the tunnel; anything else, including an unparsed status of 0, fails.
    if (record->httpStatus >= 200 && record->httpStatus <= 299) {
        proxy_done(record);
        return;
    }
    Fail(record, "HTTP proxy: no tunnel (status %d)", record->httpStatus);
}

} // namespace

void SetProxy(int type, const std::string& host, int port, const std::string& user,
              const std::string& password)
{
    s_Proxy.type = type;
    s_Proxy.host = host;
    s_Proxy.port = port;
    s_Proxy.user = Setting(user);
    s_Proxy.password = Setting(password);
}

void SetProxyByName(const std::string& typeName, const std::string& host, int port,
                    const std::string& user, const std::string& password)
{
    int type = PROXY_NONE;
    // Unknown names, including an empty one, leave the type at PROXY_NONE.
    if (typeName == "PROXY_SOCKS4") type = PROXY_SOCKS4;
    else if (typeName == "PROXY_SOCKS5") type = PROXY_SOCKS5;
    else if (typeName == "PROXY_FTP") type = PROXY_FTP;
    else if (typeName == "PROXY_HTTP") type = PROXY_HTTP;
    SetProxy(type, host, port, user, password);
}

int proxy_type() { return s_Proxy.type; }
const std::string& proxy_host() { return s_Proxy.host; }
int proxy_port() { return s_Proxy.port; }

void proxy_step(ConnectionRecord* record, const char* reply, size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(reply);
    switch (record->proxyType) {
    case PROXY_SOCKS4:
        // A reply of fewer than 2 bytes is ignored; a null reply still passes, since it starts the
        // negotiation.
        if (bytes != nullptr && length < 2) return;
        Socks4(record, bytes);
        break;
    case PROXY_SOCKS5:
        if (bytes != nullptr && length < 2) return;
        Socks5(record, bytes);
        break;
    case PROXY_FTP: break; // nothing is negotiated: the connect phase runs out of time
    case PROXY_HTTP: Http(record, reply); break;
    // Without a proxy there is nothing to negotiate, so the record goes straight on.
    default: proxy_done(record); break;
    }
}

void proxy_done(ConnectionRecord* record)
{
    // With no user set the record counts as logged in at once; otherwise it enters the registry
    // dialogue or starts a fresh login.
    if (!record->user)
        record->mode = MODE_LOGGED_IN;
    else if (record->registry)
        record->mode = MODE_REGISTRY;
    else
        ResetLoginState(record);
}

size_t proxy_reply_needed(const ConnectionRecord* record, const unsigned char* reply, size_t length)
{
    if (record->proxyType == PROXY_SOCKS4 && record->proxyStep == 1) {
        // A SOCKS4 reply is 8 bytes, but a refusal can be judged from its first 2.
        if (length >= 2 && (reply[0] != 0 || reply[1] != 0x5A)) return 2; // refusal: judged now
        return 8;
    }
    if (record->proxyType != PROXY_SOCKS5) return 1;
    switch (record->proxyStep) {
    case 1:
    // The method choice and the authentication result are each 2 bytes.
    case 31: return 2;
    case 11:
        // An error reply is judged as soon as its version and code are in.
        if (length >= 2 && (reply[0] != 5 || reply[1] != 0)) return 2;
        if (length < 5) return 5;
        // The connect reply has 4 header bytes, then the address and a 2-byte port: IPv4 is 4 + 4
        // + 2 = 10, a domain is 4 + 1 + length + 2 (e.g. a 9-byte name needs 16), and IPv6 is 4 +
        // 16 + 2 = 22.
        switch (reply[3]) {
        case 1: return 10;
        case 3: return 7u + reply[4];
        case 4: return 22;
        // An unknown address type asks for no more than has already arrived.
        default: return length;
        }
    default: return 1;
    }
}

std::string base64_encode(const void* bytes, size_t length)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    // Each full group of 3 bytes gives 4 characters of 6 bits each.
    for (; i + 3 <= length; i += 3) {
        const uint32_t group = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    // A 1-byte tail gives 2 characters and "==", a 2-byte tail gives 3 characters and "=", e.g.
    // "ab" gives "YWI=".
    if (i < length) {
        uint32_t group = uint32_t(in[i]) << 16;
        if (i + 1 < length) group |= uint32_t(in[i + 1]) << 8;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += i + 1 < length ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

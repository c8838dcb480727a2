#pragma once
// Proxy negotiation of a connection record: SOCKS 4 (and 4a), SOCKS 5 with user name and
// password, HTTP CONNECT with Basic authorisation. One set of settings for all records.
#include <cstddef>
#include <string>

struct ConnectionRecord;

enum : int { PROXY_NONE = 0, PROXY_SOCKS4 = 1, PROXY_SOCKS5 = 2, PROXY_FTP = 3, PROXY_HTTP = 4 };

// Replaces every stored setting. An empty user or password, or the text "null", is none.
void SetProxy(int type, const std::string& host, int port, const std::string& user,
              const std::string& password);
// Type by name: "PROXY_SOCKS4", "PROXY_SOCKS5", "PROXY_FTP", "PROXY_HTTP", else none.
void SetProxyByName(const std::string& typeName, const std::string& host, int port,
                    const std::string& user, const std::string& password);

int proxy_type();
const std::string& proxy_host();
int proxy_port();

// One step of the negotiation: reply null when the TCP connection to the proxy was just
// made, else one reply (a binary SOCKS reply or one HTTP line).
void proxy_step(ConnectionRecord* record, const char* reply, size_t length);
// The tunnel is open: on to the dialogue the record was meant for.
void proxy_done(ConnectionRecord* record);

// Bytes a SOCKS reply needs before it can be judged, given what has arrived so far.
size_t proxy_reply_needed(const ConnectionRecord* record, const unsigned char* reply,
                          size_t length);

std::string base64_encode(const void* bytes, size_t length);

// Every proxy reply parser fed arbitrary replies: SOCKS 4, SOCKS 5 (with and without
// authentication) and HTTP. Nothing is sent anywhere: the record is still connecting, so its
// requests are only queued.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/connection.h"
#include "net/proxy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    static const int kTypes[] = {PROXY_SOCKS4, PROXY_SOCKS5, PROXY_HTTP, PROXY_SOCKS5};
    const int type = kTypes[data[0] & 3];
    const bool withUser = (data[0] & 4) != 0;
    SetProxy(type, "127.0.0.1", 1080, withUser ? "alice" : "", withUser ? "secret" : "");

    ConnectionRecord record;
    record.state = CONN_CONNECTING;
    record.proxyType = type;
    record.mode = MODE_PROXY;
    record.user = (data[0] & 8) != 0 ? std::optional<std::string>("bob") : std::nullopt;
    record.password = "prepared";
    record.registry = (data[0] & 16) != 0;
    record.targetHost = "10.1.2.3"; // a dotted target: no name look-up
    record.targetPort = 40202;
    proxy_step(&record, nullptr, 0);

    // The rest is a series of replies, each with a length byte in front.
    size_t at = 1;
    while (at < size && record.mode == MODE_PROXY && record.state != CONN_ERROR) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        const std::string reply(reinterpret_cast<const char*>(data + at + 1), length);
        at += 1 + length;
        if (type == PROXY_HTTP) {
            proxy_step(&record, reply.c_str(), reply.size()); // lines end at their first NUL
            continue;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(reply.data());
        const size_t needed = proxy_reply_needed(&record, bytes, reply.size());
        if (needed == 0) std::abort();
        if (reply.empty() || reply.size() < needed) continue; // the layer would wait for more
        proxy_step(&record, reply.data(), needed);
    }
    if (record.output.size() > 4096) std::abort(); // requests are small and bounded
    SetProxy(PROXY_NONE, "", 0, "", "");
    return 0;
}

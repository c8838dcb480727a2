// Socket error numbers and their texts. The numbers are the classic WinSock codes, which the
// texts were written for; system errors are mapped onto them.
#include <cerrno>
#include <cstdio>
#include <netdb.h>

#include "net/connection.h"

namespace {

// Pairs a WinSock-style code with its text; socket_error_string matches on the code alone.
struct ErrorText {
    int code;
    const char* text;
};

// Searched in this order.
const ErrorText kErrorTexts[] = {
    {10013, "Permission denied."},
    {10048, "Address already in use."},
    {10049, "Cannot assign requested address."},
    {10047, "Address family not supported by protocol family."},
    {10037, "Operation already in progress."},
    {10053, "Software caused connection abort."},
    {10061, "Connection refused."},
    {10054, "Connection reset by peer."},
    {10039, "Destination address required."},
    {10014, "Bad address."},
    {10064, "Host is down."},
    {10065, "No route to host."},
    {10036, "Operation now in progress."},
    {10004, "Interrupted function call."},
    {10022, "Invalid argument."},
    {10056, "Socket is already connected."},
    {10024, "Too many open files."},
    {10040, "Message too long."},
    {10050, "Network is down."},
    {10052, "Network dropped connection on reset."},
    {10051, "Network is unreachable."},
    {10055, "No buffer space available."},
    {10042, "Bad protocol option."},
    {10057, "Socket is not connected."},
    {10038, "Invalid socket."},
    {10045, "Operation not supported."},
    {10046, "Protocol family not supported."},
    {10067, "Too many processes."},
    {10043, "Protocol not supported."},
    {10041, "Protocol wrong type for socket."},
    {10058, "Cannot send after socket shutdown."},
    {10044, "Socket type not supported."},
    {10060, "Connection timed out."},
    {10035, "Resource temporarily unavailable."},
    {11001, "Host not found."},
    {10093, "Successful WSAStartup not yet performed."},
    {11004, "Valid name, no data record of requested type."},
    {11003, "Non-recoverable error."},
    {11002, "Non-authoritative host not found."},
    {10092, "WINSOCK.DLL version out of range."},
    {10101, "Graceful shutdown in progress."},
    {10091, "Network subsystem is unavailable."},
};

} // namespace

// Maps a system errno value onto the WinSock-style code that the texts use. Some errors share a
// code: ECONNRESET and EPIPE both give 10054, and EBADF and ENOTSOCK both give 10038. Any value
// not listed is returned unchanged, so socket_error_string finds a text for it only if it equals a
// code in the table.
int socket_error_code(int error)
{
    switch (error) {
    case EACCES: return 10013;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case EAFNOSUPPORT: return 10047;
    case EALREADY: return 10037;
    case ECONNABORTED: return 10053;
    case ECONNREFUSED: return 10061;
    case ECONNRESET: return 10054;
    // A write to a closed peer is reported the same way as a reset.
    case EPIPE: return 10054;
    case EDESTADDRREQ: return 10039;
    case EFAULT: return 10014;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    case EINPROGRESS: return 10036;
    case EINTR: return 10004;
    case EINVAL: return 10022;
    case EISCONN: return 10056;
    case EMFILE: return 10024;
    case EMSGSIZE: return 10040;
    case ENETDOWN: return 10050;
    case ENETRESET: return 10052;
    case ENETUNREACH: return 10051;
    case ENOBUFS: return 10055;
    case ENOPROTOOPT: return 10042;
    case ENOTCONN: return 10057;
    case EBADF: return 10038;
    case ENOTSOCK: return 10038;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EPROTONOSUPPORT: return 10043;
    case EPROTOTYPE: return 10041;
    case ESHUTDOWN: return 10058;
    case ESOCKTNOSUPPORT: return 10044;
    case ETIMEDOUT: return 10060;
    case EAGAIN: return 10035;
    default: return error;
    }
}

std::string socket_error_string(int code)
{
    // This is a linear scan; no code appears twice, so the first match is the only one.
    for (const ErrorText& e : kErrorTexts)
        if (e.code == code) return e.text;
    // The 48 bytes hold the fixed text plus any int with its sign, and snprintf truncates rather
    // than overrun in any case.
    char buffer[48];
    // The number is printed as it was given, so an unmapped errno shows its system value.
    std::snprintf(buffer, sizeof buffer, "Unkown error: %d", code);
    return buffer;
}

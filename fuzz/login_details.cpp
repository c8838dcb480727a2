// The login details file "password.txt": five white-space separated fields, the password
// possibly in protected form.
#include "screens/login/login_details.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const LoginDetails details = ParseLoginDetails(std::string(reinterpret_cast<const char*>(data), size));
    if (details.user.size() > 79 || details.host.size() > 79 || details.port.size() > 79) std::abort();
    if (details.remember == 0 && !details.password.empty()) std::abort();
    if (details.host.empty() || details.port.empty()) std::abort();
    return 0;
}

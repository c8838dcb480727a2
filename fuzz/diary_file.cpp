// The diary's local copy "Data\MYDIARY.TXT" as working offline shows it: arbitrary bytes as
// the file, read into the month's events and laid out. Each input is worked in a folder of the
// process's own, made at the first input and removed at exit.
#include "diary_fixture.h"
#include "own_folder.h"
#include "platform/offline.h"
#include "platform/paths.h"
#include "screens/competition/local_copy.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::CWorkInOwnFolder here;
    static CShowDiary* diary = [] {
        g_OfflineMode = 1;
        return fuzz::MakeDiary();
    }();

    FILE* file = std::fopen("Data/MYDIARY.TXT", "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
    ForgetDirectoryListings();

    diary->Show();

    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t fields = SplitLocalCopyFields(text).size();
    if (diary->GetEvents().size() != (fields + 7) / 8) std::abort();
    const int rows = diary->GetEventList()->GetChildCount();
    for (int day = 0; day < 31; ++day)
        if (diary->GetDayFirstRow()[day] < 0 || diary->GetDayFirstRow()[day] > rows) std::abort();
    DeleteDeferredObjects(); // as the main loop does after each pass
    return 0;
}

// Replays every file of a corpus folder through the fuzz entry point, so that inputs that
// once crashed stay fixed in the normal test run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// libFuzzer reads its corpus and dictionary by the paths it was given, often relative ones, so
// an input that leaves the process in another directory breaks every later read of a fuzz run.
bool KeepsDirectory(const uint8_t* data, size_t size, const char* what)
{
    const std::filesystem::path before = std::filesystem::current_path();
    LLVMFuzzerTestOneInput(data, size);
    const std::filesystem::path after = std::filesystem::current_path();
    if (after == before) return true;
    std::fprintf(stderr, "%s left the working directory changed: %s, not %s\n", what, after.c_str(),
                 before.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        fs::path root(argv[i]);
        if (!fs::exists(root)) {
            std::fprintf(stderr, "no corpus at %s\n", argv[i]);
            return 1;
        }
        std::vector<fs::path> files;
        if (fs::is_directory(root)) {
            for (const auto& e : fs::recursive_directory_iterator(root))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.push_back(root);
        }
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!KeepsDirectory(bytes.data(), bytes.size(), f.string().c_str())) return 1;
            ++count;
        }
    }
    // An empty input too: every target must cope with it.
    if (!KeepsDirectory(nullptr, 0, "the empty input")) return 1;
    std::printf("replayed %d inputs\n", count);
    return count > 0 ? 0 : 1;
}
